#include "core/packer/packer.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/bundles/ab_test.h"
#include "platform/assets/asset.h"
#include "platform/base/files.h"
#include "platform/scene/type_table.h"
#include "support/process.h"

namespace marchland {
namespace {

using namespace testing;

struct Sign final : Component {
    static void Describe(TypeTable<Sign>& type) { type.Name("Sign").Field<&Sign::text>("text"); }

    Handle<TextAsset> text;
};

struct Route final : Asset {
    static void Describe(TypeTable<Route>& type) {
        type.Name("Route").Field<&Route::points>("points").Field<&Route::stops>("stops");
    }

    std::vector<Vector3> points;
    std::vector<int> stops;
};

std::string ObjectShowing(const std::string& reference) {
    return R"({"name": "Post", "components": [{"type": "Sign", "text": ")" + reference + R"("}]})";
}
std::string SceneShowing(const std::string& reference) {
    return R"({"type": "Scene", "objects": [)" + ObjectShowing(reference) + "]}";
}

class PackerTest : public ABTest {
protected:
    PackerTest() {
        RegisterType<Sign, Route>();
        WriteSource(goodSource);
    }

    void WriteSource(const PackageFiles& files) {
        for (const auto& [name, bytes] : files) folder.Write("source/" + name, bytes);
    }
    void PackInto(const std::string& out) {
        PackageFolder(folder / out, folder / "source").Replace(PackContent(folder / "source").ToPackage());
    }
    PackageFiles FilesOf(const std::string& name) {
        PackageFiles files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / name)) {
            if (entry.is_regular_file()) files[entry.path().lexically_relative(folder / name)] = ReadFile(entry.path());
        }
        return files;
    }

    const PackageFiles goodSource{
        {"pack.json", R"({"rules": [
            {"from": "**.md", "skip": true},
            {"from": "src/**", "copy": "src/{1}"},
            {"from": "secrets/*", "copy": "res/{1}", "layer": "cipher"},
            {"from": "tiles/*.*", "bundle": "tiles/{1}.ab"},
            {"from": "*/*/**", "bundle": "{1}/{2}.ab"}]})"},
        {"scenes/1/1.scene", SceneShowing("common/words.ab#en/hello.txt")},
        {"scenes/1/notes.md", ""},
        {"scenes/1/.cache/junk", ""},
        {"common/words/en/hello.txt", "hello"},
        // Only a reference makes a dependency, not a text that looks like one.
        {"tiles/0_0.txt", "common/words.ab#en/hello.txt"},
        {"tiles/0_1.template", R"({"type": "Template", "object": )" + ObjectShowing("tiles/0_0.ab#0_0.txt") + "}"},
        {"src/ui/main.lua", "return 'a script of more than twenty bytes'"},
        {"src/readme.txt", "plain"},
        {"secrets/prices.bytes", "1 2 3"},
    };
};

TEST_F(PackerTest, TheGameLoadsWhatWasPacked) {
    PackInto("out");
    EXPECT_EQ(OutputOf({{"unzip", "-p", folder / "out/res/common/words.ab", "en/hello.txt"}, {}, {}}), "hello");
    EXPECT_EQ(PackContent(folder / "source").manifest.dependencies, (Dependencies{{"common/words.ab", {}},
                                                                                  {"scenes/1.ab", {"common/words.ab"}},
                                                                                  {"tiles/0_0.ab", {}},
                                                                                  {"tiles/0_1.ab", {"tiles/0_0.ab"}}}));

    FileUtil& files = FileUtil::Instance();
    files.SetSearchPath({folder / "out/res/", folder / "out/src/"});
    const PackageFiles package = FilesOf("out");
    EXPECT_EQ(files.GetLuaBytes("ui.main"), goodSource.at("src/ui/main.lua"));
    EXPECT_THAT(package.at("src/ui/main.lua"), Not(StartsWith("return")));
    EXPECT_EQ(package.at("src/readme.txt"), "plain");
    EXPECT_EQ(files.ReadAllBytes(files.GetFullPath("prices.bytes")), "1 2 3");
    EXPECT_THAT(package.at("res/prices.bytes"), StartsWith("velmarothquenzik"));

    Handle<SceneObject> post;
    bundles.Init([&] {
        bundles.LoadAsset("tiles/0_1.ab", "0_1.template",
                          [&](Object* root) { post = dynamic_cast<SceneObject*>(root); });
    });
    RunLoads(4);
    EXPECT_EQ(post->RequireComponent<Sign>().text->name, "0_0.txt");
}

TEST_F(PackerTest, ARecordsLongListsOfNumbersArePackedAndReadAsWritten) {
    std::vector<std::string> points;
    for (int i = 0; i < 30; ++i) points.push_back(fmt::format("[{}, 0, {}]", i * 0.1, -i));
    WriteSource({{"tiles/0_2.asset",
                  fmt::format(R"({{"type": "Route", "points": [{}], "stops": [1, 2]}})", fmt::join(points, ", "))}});
    PackInto("out");
    const std::string stored = OutputOf({{"unzip", "-p", folder / "out/res/tiles/0_2.ab", "0_2.asset"}, {}, {}});
    EXPECT_THAT(stored, HasSubstr(R"("points": "f32x3:)"));
    EXPECT_THAT(stored, HasSubstr(R"("stops": [)"));

    FileUtil::Instance().SetSearchPath({folder / "out/res/"});
    Handle<Route> route;
    bundles.Init([&] {
        bundles.LoadAsset("tiles/0_2.ab", "0_2.asset", [&](Object* asset) { route = dynamic_cast<Route*>(asset); });
    });
    RunLoads(4);
    ASSERT_TRUE(route);
    ASSERT_EQ(route->points.size(), 30);
    EXPECT_EQ(route->points[29], Vector3(29 * 0.1f, 0, -29));
    EXPECT_EQ(route->stops, (std::vector<int>{1, 2}));
}

TEST_F(PackerTest, TheSameSourceGivesTheSameBytesAndNothingStaleStays) {
    PackInto("first");
    WriteSource({{"tiles/9_9.txt", ""}});
    PackInto("second/");
    RemoveFolder(folder / "source");
    for (auto file = goodSource.rbegin(); file != goodSource.rend(); ++file) {
        std::filesystem::last_write_time(folder.Write("source/" + file->first, file->second),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1000));
    }
    PackInto("second/");
    EXPECT_EQ(FilesOf("first"), FilesOf("second"));
}

TEST_F(PackerTest, AFaultNamesFileAndFieldAndLeavesTheEarlierPackageWhole) {
    const auto rule = [](const std::string& members) { return R"({"rules": [{"from": "**", )" + members + "}]}"; };
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"scenes/2/2.scene", SceneShowing("#absent"), "scenes/2/2.scene: scenes/2.ab#2.scene: @Post: Sign: text: "},
        {"scenes/2/2.scene", SceneShowing("far.ab#x"), "text: the bundle \"far.ab\" is missing"},
        {"scenes/1/a.asset", "{", "scenes/1/a.asset: "},
        {"stray.txt", "", "stray.txt: no rule"},
        {"pack.json", "{", "pack.json: "},
        {"pack.json", rule(R"("bundel": "a")"), "pack.json: rules: [0]: bundel: "},
        {"pack.json", rule(R"("bundle": "a", "copy": "b")"), "expected one of"},
        {"pack.json", rule(R"("bundle": "{2}")"), "rules: [0]: bundle: \"{2}\""},
        {"pack.json", rule(R"("bundle": "AssetBundles")"), "cannot be called"},
        {"pack.json", rule(R"("copy": "../{1}")"), "no plain path"},
        {"pack.json", rule(R"("copy": "one")"), "two files would become \"one\""},
        {"pack.json", R"({"rules": [{"from": "tiles/0_0.txt", "copy": "a"}, {"from": "**", "copy": "a/{1}"}]})", "/a"},
    };
    PackInto("packages/out");
    const PackageFiles earlier = FilesOf("packages");
    for (const auto& [file, bytes, complaint] : cases) {
        RemoveFolder(folder / "source");
        WriteSource(goodSource);
        WriteSource({{file, bytes}});
        EXPECT_THAT(FailureOf([&] { PackInto("packages/out"); }), HasSubstr(complaint));
        EXPECT_EQ(FilesOf("packages"), earlier);
    }
}

TEST_F(PackerTest, OnlyAnEarlierPackageIsReplaced) {
    folder.Write("letters/dear.txt", "keep me");
    const PackageFiles before = FilesOf(".");
    for (const char* out : {"letters", "letters/dear.txt", "source", "source/out", "source/.."}) {
        EXPECT_NE(FailureOf([&] { PackInto(out); }), "no error") << out;
    }
    EXPECT_EQ(FilesOf("."), before);
}

}  // namespace
}  // namespace marchland
