/*
 * Packs a small source project with the built program, then plays the result or inspects its
 * folders. The fixture writes a project of three bundles in which `keep` needs a material from
 * `looks`, so a test can break that reference or damage one bundle and see what the others do.
 */
#include "app/play_test.h"
#include "platform/base/files.h"

namespace marchland {
namespace {

using namespace testing;

class PackCommand : public PlayTest {
protected:
    PackCommand() {
        // The `{1}` stands for what the first wildcard matched, so `looks/stone.material` goes
        // into `looks.ab`.
        folder.Write("source/pack.json", R"({"rules": [
            {"from": "src/**", "copy": "src/{1}"}, {"from": "*/**", "bundle": "{1}.ab"}]})");
        folder.Write("source/looks/stone.material", R"({"type": "Material", "shader": "builtin#Unlit/Color"})");
        folder.Write("source/notes/a.txt", "hello");
        WriteKeep("looks.ab#stone.material");
    }

    // Writes a template whose renderer uses the given material. A second call overwrites the
    // first, which is how a test swaps in a broken reference.
    void WriteKeep(const std::string& material) {
        folder.Write("source/keep/Keep.template", R"({"type": "Template", "object": {"layer": "City", "components": [
            {"type": "MeshFilter", "mesh": "builtin#cube"},
            {"type": "MeshRenderer", "materials": [")" +
                                                      material + R"("]}]}})");
    }

    Outcome PackWithNoDisplay(const std::vector<std::string>& options = {}) const {
        Command command = Marchland({"pack", folder / "source", folder / "assets"});
        command.words.insert(command.words.end(), options.begin(), options.end());
        // With DISPLAY unset and no video driver, packing has to do without a screen.
        command.environment = {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "none"}};
        return RunProgram(command);
    }
};

TEST_F(PackCommand, ItsPackagePlaysFromInsideAZipAndGoesOnPastADamagedBundle) {
    folder.Write("source/src/main.lua", R"(
        FileUtil.Instance:SetSearchPath({FileUtil.Instance:GetNativePath() .. "/res/"})
        ABManager.Instance:Init(function()
            ABManager.Instance:LoadAsset("notes.ab", "a.txt", print)
            ObjectPoolManager.GetInstance():GetObjFromPool("keep.ab", "Keep.template", 1, function(keep)
                print(keep.name, ABManager.Instance:KRVTGetBundle("looks.ab").name, App.frameCount)
            end)
        end))");
    ASSERT_EQ(PackWithNoDisplay().status, 0);
    // Cut to 60 bytes, the bundle is still there but cannot be read in full. It is asked for
    // first, so the load of `keep.ab` shows that the game goes on.
    folder.Write("assets/res/notes.ab", ReadFile(folder / "assets/res/notes.ab").substr(0, 60));
    package = folder / "game.apk";
    // Run from inside the folder, so that the names in the archive begin with `assets/`.
    OutputOf({{"zip", "-r", package, "assets"}, {}, folder.Path()});

    const Outcome outcome = Play({"--frames", "5"});
    // With a fixed step each load takes one frame: the manifest is in at 1, and the files are started at 2.
    EXPECT_THAT(Printed(outcome), ElementsAre("poolItem0\tlooks.ab\t3"));
    EXPECT_THAT(outcome.errors, HasSubstr("No asset a.txt in bundle notes.ab"));
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(PackCommand, ASmallPackageCarriesTheChosenBundlesUnderTheirHashes) {
    const std::string server = folder / "server";
    // Choosing bundles makes sense for a small package alone, so `--ship` without `--small` is a
    // usage error. The next two cases are a name that matches no bundle and a server folder inside
    // the package.
    EXPECT_EQ(PackWithNoDisplay({"--ship", "notes.ab"}).status, 2);
    EXPECT_THAT(PackWithNoDisplay({"--small", server, "--ship", "ntoes.ab"}).errors, HasSubstr("\"ntoes.ab\""));
    EXPECT_THAT(PackWithNoDisplay({"--small", package + "/server"}).errors, HasSubstr("must lie apart"));
    // The refusals come before anything is written.
    EXPECT_FALSE(IsFolder(package) || IsFolder(server));

    // A plain package comes first, because its bundles supply the MD5 sums for the names expected
    // below.
    ASSERT_EQ(PackWithNoDisplay().status, 0);
    const auto hashed = [&](const std::string& name) {
        return name + "_" + OutputOf({{"md5sum", package + "/res/" + name + ".ab"}}).substr(0, 32) + ".ab\n";
    };
    const std::string keep = hashed("keep");
    const std::string looks = hashed("looks");
    const std::string notes = hashed("notes");
    // The C locale sorts capitals before small letters, whatever the machine's own setting.
    const auto list = [](const std::string& path) { return OutputOf({{"ls", "-A", path}, {{"LC_ALL", "C"}}}); };

    ASSERT_EQ(PackWithNoDisplay({"--small", server, "--ship", "notes.ab", "--ship", "k*"}).status, 0);
    // `k*` is a pattern that takes in `keep`. `looks` was not chosen, so it lies on the server
    // alone, while the server has the chosen ones as well.
    EXPECT_EQ(list(package + "/res"), "AssetBundles\nHashManifest.txt\n" + keep + notes + "splitEx.aa\n");
    EXPECT_EQ(list(server), "HashManifest.txt\n" + keep + looks + notes);
}

TEST_F(PackCommand, ABrokenReferenceIsStatus1) {
    WriteKeep("looks.ab#marble.material");
    const Outcome outcome = PackWithNoDisplay();
    EXPECT_EQ(outcome.status, 1);
    // The error leads from the source file through the component and field to the list entry at
    // fault.
    EXPECT_THAT(outcome.errors, AllOf(HasSubstr("keep/Keep.template: "), HasSubstr("MeshRenderer: materials: [0]: ")));
    EXPECT_FALSE(IsFolder(package));
}

}  // namespace
}  // namespace marchland
