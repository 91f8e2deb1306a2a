/*
 * Feeds package descriptions to the package service and checks what it builds, which mistakes it
 * reports and who owns the images. Descriptions come from strings, bundles or project files, and
 * items are then created by package and item name. Loading a package under a name in use replaces
 * the earlier one, but only if the new description is sound. Two small widget classes record when
 * they are built or when they free an image, which makes the order and number of those calls
 * visible.
 */
#include "platform/device/application.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/texture.h"
#include "platform/ui/graph.h"
#include "platform/ui/label.h"
#include "platform/ui/loader.h"
#include "support/bundle_files.h"
#include "support/drawing_test.h"
#include "support/ui_test.h"

namespace marchland::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The file name is joined to the package name when the image is looked up, so "crest.png" is found
// as "Art_crest.png".
constexpr const char* WITH_IMAGE = R"(
    <package name="Art">
      <texture name="crest" file="crest.png"/>
      <image name="Crest" src="crest"/>
    </package>)";

class PackagesTest : public EngineTest {
protected:
    Packages& packages = Service<Packages>();
};

TEST_F(PackagesTest, AMistakeIsAnErrorThatSaysWhereAndLeavesTheOldPackage) {
    // Each component uses the previous one twice, so i0 is 1 widget, i1 is 3, and i14 would
    // already be 32767. A short text can thus describe more widgets than the limit allows, and
    // must be refused by count and not by length.
    std::string doubling = "<component name='i0'/>";
    for (int i = 1; i < 20; ++i) {
        doubling += fmt::format("<component name='i{0}'><use item='i{1}'/><use item='i{1}'/></component>", i, i - 1);
    }
    // The depth must lead to an error rather than exhaust the stack.
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "<component name='a'>";
    for (int i = 0; i < 50000; ++i) deep += "</component>";
    // Each pair is a description and a part of the expected message. The line breaks in the first
    // two put the mistake on a known line, which shows that lines are counted from 1.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\n<graph name='a'>", "Test_fui.bytes: line 2"},
        {"<component name='a'>\n\n<grap/></component>", "line 3: <grap>: \"grap\" is not one of component"},
        {"<graph name='a' text='x'/>", "text: this kind of widget has no such attribute"},
        {"<graph name='a' size='1,nan'/>", "\"nan\" is not a number"},
        {"<graph name='a' fill='red'/>", "\"red\" is not a colour"},
        {"<graph name='a' hovered.fill='#fff'/>", "\"hovered\" is not one of"},
        {"<graph name='a' style='none'/>", "no style \"none\""},
        {"<graph/>", "\"name\" is missing"},
        {"<graph name='a'/><label name='a'/>", "is taken"},
        {"<label name='a'><graph/></label>", "holds nothing"},
        {"<component name='a'>words</component>", "text belongs in an attribute"},
        {"<image name='a' src='none'/>", "no texture"},
        {"<component name='a'><use item='b'/></component><use name='b' item='a'/>", "would hold itself"},
        {"<component name='a'><graph pages='c:0'/></component>", "controller \"c\""},
        {"<component name='a'><controller name='c' pages='2'/><button selects='c:2'/></component>", "from 0 to 1"},
        {"<component name='a'><transition name='t'><move/></transition></component>", "no <key>"},
        {doubling, "more than 20000 widgets"},
        {deep, "nested"},
    };
    // All the failing loads below use this package's name, so finding "Old" afterwards proves that
    // none of them replaced it.
    AddTestPackage("<graph name='Old'/>");
    for (const auto& each : cases) EXPECT_THAT(FailureOf([&] { AddTestPackage(each.first); }), HasSubstr(each.second));
    EXPECT_THAT(FailureOf([&] { packages.AddFromBytes({}, "Empty", {}); }), HasSubstr("Empty_fui.bytes"));
    EXPECT_TRUE(packages.Create("Test", "Old"));
    EXPECT_THAT(FailureOf([&] { packages.Create("Test", "New"); }), HasSubstr("no item \"New\""));
    // The item exists but is a graph, so asking for it as a label must fail instead of returning a
    // wrong type.
    EXPECT_THAT(FailureOf([&] { packages.Create<Label>("Test", "Old"); }), HasSubstr("not a ui::Label"));
}

TEST_F(PackagesTest, AColourIsWrittenInHexadecimalDigitsOrByItsName) {
    AddTestPackage(R"(
        <color name="dusk" value="#336699"/>
        <graph name="A" fill="#f80"/> <graph name="B" fill="#f808"/> <graph name="C" fill="#ff880080"/>
        <graph name="D" fill="dusk"/>)");
    // One hexadecimal digit counts up to 15, two up to 255.
    const std::pair<const char*, Color> cases[] = {{"A", {1, 8 / 15.0f, 0, 1}},
                                                   {"B", {1, 8 / 15.0f, 0, 8 / 15.0f}},
                                                   {"C", {1, 136 / 255.0f, 0, 128 / 255.0f}},
                                                   {"D", {51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1}}};
    for (const auto& [item, color] : cases) EXPECT_THAT(ShowItem<Graph>(item).FillColor(), IsColor(color)) << item;
    const std::string forms = "is not a colour: write #RGB, #RGBA, #RRGGBB, #RRGGBBAA or the name of a <color>";
    // Among these are wrong lengths, a right length with letters beyond f, and a name that no
    // colour was declared under.
    for (const char* text : {"#12", "#12345", "#ggg", "dawn", ""}) {
        EXPECT_THAT(FailureOf([&] { AddTestPackage(fmt::format("<graph name='a' fill='{}'/>", text)); }),
                    HasSubstr(fmt::format("\"{}\" {}", text, forms)));
    }
}

// A container that copies its title at the moment it is built, to show which attributes have been
// applied by then.
class Cell final : public Container {
public:
    // The text is appended, so a second call of OnBuilt would double it and fail the comparisons.
    std::string titleWhenBuilt;

private:
    void OnBuilt() override { titleWhenBuilt += Child<Label>("title").Text(); }
};

TEST_F(PackagesTest, ABoundClassIsBuiltOnceWithWhatItsUseOverrides) {
    AddTestPackage(R"(
        <style name="big" fontSize="30" text="styled"/>
        <component name="Cell" size="10"><label name="title" style="big" text="plain"/></component>
        <component name="Grid"><component><use item="Cell" name="cell" title="mine" size="20"/></component></component>
        <label name="Text"/>)");
    packages.BindClass<Cell>("ui://Test/Cell");
    // The label's own attribute wins over the text its style brings.
    EXPECT_EQ(packages.Create<Cell>("Test", "Cell")->titleWhenBuilt, "plain");
    // The component around the cell has no name, and the search for "cell" passes through it. The
    // title given on the use must already be in place when OnBuilt runs, or "plain" would be
    // recorded here.
    const Cell& used = ShowItem("Grid").Child<Cell>("cell");
    EXPECT_EQ(used.titleWhenBuilt, "mine");
    EXPECT_EQ(used.Size(), Vector2(20));
    EXPECT_EQ(used.Child<Label>("title").Style().fontSize, 30);

    // Binding a container class to a label is accepted. The mismatch comes to light only when the
    // item is created.
    packages.BindClass<Cell>("ui://Test/Text");
    EXPECT_THAT(FailureOf([&] { packages.Create("Test", "Text"); }), HasSubstr("needs a ui::Label"));
}

TEST_F(PackagesTest, ImagesComeFromBundlesAndFromTheProject) {
    RegisterGraphicsTypes();
    // The description and the image lie in separate bundles. The image is 3 by 2 here and 5 by 4
    // in the project, so the size of the created item tells which source it came from.
    const auto descriptor = MakeBundle("ui/art_desc.ab", {{"Art_fui.bytes", WITH_IMAGE}});
    packages.AddFromBundles(*descriptor, *MakeBundle("ui/art.ab", {{"Art_crest.png", Image(3, 2).EncodePng()}}));
    EXPECT_EQ(packages.Create("Art", "Crest")->Size(), Vector2(3, 2));

    folder.Write("Assets/UI/Art_fui.bytes", WITH_IMAGE);
    folder.Write("Assets/UI/Art_crest.png", Image(5, 4).EncodePng());
    Service<Application>().projectDataPath = folder / "Assets";
    // The files are in place, but the platform is not yet an editor, so the project is not read.
    EXPECT_FALSE(packages.AddFromProject("Assets/UI/Art"));
    Service<Application>().platform = RuntimePlatform::WindowsEditor;
    // In the editor a package without files is a plain false and not an error.
    EXPECT_FALSE(packages.AddFromProject("Assets/UI/Other"));
    ASSERT_TRUE(packages.AddFromProject("Assets/UI/Art"));
    EXPECT_EQ(packages.Create("Art", "Crest")->Size(), Vector2(5, 4));

    folder.Write("Assets/UI/Art_crest.png", "no picture");
    packages.AddFromProject("Assets/UI/Art");
    // A picture that cannot be decoded leaves the widget without a texture. Creating it twice must
    // still report the file only once.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(packages.Create<Picture>("Art", "Crest")->GetTexture());
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("Art_crest.png")));
}

TEST_F(PackagesTest, RemovingAPackageReleasesImagesAsTheCallbackSaid) {
    for (const ReleaseMode mode : {ReleaseMode::Destroy, ReleaseMode::Unload}) {
        const auto texture = Make<Texture2D>(Image(1, 1));
        packages.AddFromBytes(WITH_IMAGE, "UI/Art", [&](const std::string& name, const std::string& extension) {
            EXPECT_EQ(name + "|" + extension, "UI/Art_crest|.png");
            return Packages::Resource{texture, mode};
        });
        // The image is looked up under the package's name without the folder. Asking for it before
        // the removal makes sure that the package has a resource to release.
        EXPECT_EQ(packages.ImageAt("ui://Art/crest"), texture.Get());
        packages.Remove("Art");
        // With Destroy the texture itself is gone and the handle turns false; with Unload this
        // test's texture lives on.
        EXPECT_EQ(static_cast<bool>(texture), mode == ReleaseMode::Unload);
    }
}

// A loader whose external loads succeed at once with a new 1 by 1 texture, and which writes down
// each one it is told to free.
class NotingLoader final : public Loader {
public:
    explicit NotingLoader(std::vector<std::string>& notes) : _notes(notes) {}

private:
    void LoadExternal() override { ExternalLoadSucceeded(*Make<Texture2D>(Image(1, 1))); }
    // The address noted is the one in force during the call, so a new address may be stored only
    // after the old image has been freed.
    void FreeExternal(Texture&) override { _notes.push_back("freed " + Url()); }

    // Held by reference, so the list has to outlive the loader.
    std::vector<std::string>& _notes;
};

TEST_F(PackagesTest, ALoaderFreesEachExternalImageOnce) {
    std::vector<std::string> notes;
    // The factory is set before the item is shown, so that the loader in the package is made by
    // it.
    packages.makeLoader = [&] { return Make<NotingLoader>(notes); };
    AddTestPackage("<loader name='Photo' url='a.png'/>");
    Loader& loader = ShowItem<Loader>("Photo");
    loader.SetUrl("b.png");
    // The failed change must leave the image of "b.png" in place, which is why it is freed only by
    // the destruction below.
    EXPECT_THAT(FailureOf([&] { loader.SetUrl("ui://Test/none"); }), HasSubstr("no texture"));
    EXPECT_TRUE(loader.GetTexture());
    loader.Destroy();
    EXPECT_THAT(notes, ElementsAre("freed a.png", "freed b.png"));
}

}  // namespace
}  // namespace marchland::ui
