/*
 * Checks when FunctionUtil::AddPackage adds a UI package, from bundles or from loose files. A
 * package in bundles needs both its descriptor bundle and its image bundle. AddMain's callback
 * records each package added, so the tests can count the additions.
 */
#include "core/ui/package_loading.h"

#include <filesystem>

#include "core/bundles/ab_test.h"
#include "core/services/global_vars.h"
#include "platform/device/application.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/texture.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The files that belong to this package carry its name in front, as in Main_crest.png.
constexpr const char* DESCRIPTOR = R"(<package name="Main"><texture name="crest" file="crest.png"/></package>)";

class PackageLoadingTest : public ABTest {
protected:
    PackageLoadingTest() { RegisterGraphicsTypes(); }

    void AddMain() {
        // The callback looks at the image itself, so the texture has to be usable by the time it
        // is called.
        FunctionUtil::AddPackage("Main", "UI/", [this](const std::string& name) {
            added.push_back(name);
            EXPECT_EQ(packages.ImageAt("ui://Main/crest")->Width(), 6);
        });
    }

    const std::string crest = Image(6, 2).EncodePng();
    ui::Packages& packages = Service<ui::Packages>();
    std::vector<std::string> added;
};

TEST_F(PackageLoadingTest, APackageIsAddedOnceByWhicheverBundleComesSecond) {
    WriteBundle(folder.Path(), "ui/main_desc.ab", {{"Main_fui.bytes", DESCRIPTOR}});
    InitBundles();
    AddMain();
    RunLoads();
    EXPECT_THAT(added, IsEmpty());
    EXPECT_FALSE(packages.Has("Main"));

    WriteBundle(folder.Path(), "ui/main.ab", {{"Main_crest.png", crest}});
    // The image bundle was looked for above before it existed, so remembered paths are cleared.
    FileUtil::Instance().ClearCachePath();
    // With one bundle loaded in advance, the other is the one that completes the package, and both
    // orders must add it once.
    for (const char* first : {"ui/main_desc.ab", "ui/main.ab"}) {
        bundles.DisposeAllBundle();
        bundles.LoadBundle(first);
        RunLoads();
        AddMain();
        RunLoads();
        // Taking the list leaves it empty for the next round.
        EXPECT_THAT(std::exchange(added, {}), ElementsAre("Main")) << first;
    }
}

TEST_F(PackageLoadingTest, LooseFilesServeOnlyTheDesktopPlatforms) {
    folder.Write("Assets/UI/Main_fui.bytes", DESCRIPTOR);
    folder.Write("Assets/UI/Main_crest.png", crest);
    GlobalVars::Instance().IsUseAB = false;
    Application& application = Service<Application>();

    EXPECT_THAT(FailureOf([&] { AddMain(); }), HasSubstr("UI/Main_fui.bytes"));

    application.platform = RuntimePlatform::WindowsPlayer;
    const std::filesystem::path before = std::filesystem::current_path();
    // The Windows player finds Assets/UI from the current folder. That folder belongs to the whole
    // process, so it is put back at once, which also proves that the editor case below relies on
    // projectDataPath.
    std::filesystem::current_path(folder.Path());
    AddMain();
    std::filesystem::current_path(before);

    application.platform = RuntimePlatform::WindowsEditor;
    application.projectDataPath = folder / "Assets";
    AddMain();
    EXPECT_THAT(added, ElementsAre("Main", "Main"));
}

}  // namespace
}  // namespace marchland
