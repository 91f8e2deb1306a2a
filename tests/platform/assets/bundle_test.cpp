/*
 * Checks how bundles are loaded from zip files, how documents in them become objects and how
 * failures are worded. Load goes through the background loader with a file, while MakeBundle
 * builds a bundle directly from named contents. Tests that count live objects do so before and
 * after, to show that failed loads and destroyed bundles leave nothing behind.
 */
#include <filesystem>

#include "platform/assets/asset_test.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/base/files.h"
#include "support/process.h"

namespace marchland {
namespace {

using namespace testing;

class BundleTest : public AssetTest {
protected:
    // Even when the background work is over, a load is not done until a frame has run; callers
    // rely on that frame, so both sides of it are checked. The result may be none.
    Handle<Bundle> Load(const std::string& path, const std::string& name) {
        BundleLoad load(path, name);
        BundleLoad::WaitForAll();
        EXPECT_FALSE(load.IsDone());
        RunFrames();
        EXPECT_TRUE(load.IsDone());
        return load.Take();
    }
};

TEST_F(BundleTest, LoadsWhatTheZipToolMade) {
    folder.Write("in/story/hello.txt", std::string(5000, 'x'));
    folder.Write("in/a.record", R"({"type": "Note", "next": "#story/hello.txt", "mood": 2})");
    // Level 0 stores the files as they are and level 9 deflates them, so both ways of reading an
    // entry are used.
    for (const std::string level : {"-0", "-9"}) {
        const std::string path = folder / level + ".ab";
        // Run inside the folder with ".", so the entries have names relative to it.
        OutputOf({{"zip", "-r", level, path, "."}, {}, folder / "in"});

        const Handle<Bundle> bundle = Load(path, "notes.ab");
        EXPECT_THAT(bundle->AssetNames(), UnorderedElementsAre("a.record", "story/hello.txt"));
        const auto* note = dynamic_cast<Note*>(bundle->LoadAsset("a.record"));
        EXPECT_EQ(note->name, "a.record");
        // The document gives no size, so the record keeps its default.
        EXPECT_EQ(note->size, 7);
        EXPECT_EQ(note->mood, Mood::Cross);
        EXPECT_EQ(note->next.As<TextAsset>()->bytes, std::string(5000, 'x'));
        // The tool also writes an entry for the folder; it is neither listed nor loadable.
        EXPECT_EQ(bundle->LoadAsset("story/"), nullptr);
    }
}

TEST_F(BundleTest, LoadedBundlesHoldNoFileOpen) {
    // Listing the folder takes a descriptor itself, but it does so in both counts.
    const auto openFiles = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const std::string path = WriteBundle(folder.Path(), "a.ab", {{"a.txt", "hello"}});
    const auto before = openFiles();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Load(path, std::to_string(i))->LoadAsset("a.txt"));
    EXPECT_EQ(openFiles(), before);
}

TEST_F(BundleTest, AMissingFileIsNoneAndADamagedOneAlsoAnError) {
    EXPECT_FALSE(Load("", "a.ab"));
    EXPECT_FALSE(Load(folder / "absent", "a.ab"));
    EXPECT_THAT(console.TakeErrors(), IsEmpty());

    std::string bytes = WriteZip(BundleAssets{{"a.txt", "hello"}});
    // A zip file has its directory at the end, so half of the bytes cannot be opened as one.
    EXPECT_FALSE(Load(folder.Write("cut", bytes.substr(0, bytes.size() / 2)), "short.ab"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("short.ab")));
    // What refers to it hears that it is there but broken.
    const Handle<Bundle> referrer = MakeBundle("b.ab", {{"doc", R"({"type": "Note", "next": "short.ab#a.txt"})"}});
    EXPECT_EQ(FailureOf([&] { referrer->LoadAsset("doc"); }),
              "b.ab#doc: next: the bundle \"short.ab\" could not be loaded");

    // The checksum stands both in the entry's own header and in the directory. Both are changed
    // alike, so they still agree with each other and only the content contradicts them.
    constexpr std::size_t CHECKSUM_IN_LOCAL_HEADER = 14, CHECKSUM_IN_DIRECTORY = 16;
    bytes[CHECKSUM_IN_LOCAL_HEADER] ^= 1;
    bytes[bytes.find("PK\1\2") + CHECKSUM_IN_DIRECTORY] ^= 1;
    // The bundle itself loads, as the damage shows only when the asset is read.
    const Handle<Bundle> bundle = Load(folder.Write("flipped", bytes), "bad.ab");
    EXPECT_THAT(FailureOf([&] { bundle->LoadAsset("a.txt"); }), AllOf(StartsWith("bad.ab#a.txt: "), HasSubstr("CRC")));
}

TEST_F(BundleTest, ABrokenDocumentNamesThePlaceAndLeavesNothingBehind) {
    // Places the members in a child, so a complaint must give the whole path "@Keep/Gate".
    const auto inTemplate = [](std::string members) {
        return R"({"type": "Template", "object": {"name": "Keep", "children": [{"name": "Gate", )" + members + "}]}}";
    };
    // The mood 256 would turn into 0, a valid value, if it were cut to a byte before the check.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type": "Note",)", "not a JSON document"},
        {R"({"size": 1})", "type: it is missing"},
        {R"({"type": "Poem"})", "Poem"},
        {R"({"type": "Note", "size": "big"})", "size: expected a"},
        {R"({"type": "Note", "colour": 1})", "colour: "},
        {R"({"type": "Note", "mood": 1})", "mood: 1 is not a value of Mood, whose values are 0, 2"},
        {R"({"type": "Note", "mood": 256})", "mood: 256 is not a value of Mood"},
        {R"({"type": "Note", "next": "#absent"})", "next: there is no asset \"#absent\""},
        {R"({"type": "Note", "next": "far.ab#x"})", "next: the bundle \"far.ab\" is missing"},
        {R"({"type": "Note", "next": "builtin#x"})", "next: there is no asset \"builtin#x\""},
        {R"({"type": "Note", "next": "#doc"})", "lead back"},
        {R"({"type": "Note", "next": "other.ab#back"})", "other.ab#back: next: b.ab#doc: its references lead back"},
        {R"({"type": "Scene", "objects": []})", "a scene is not loaded as an asset"},
        {R"({"type": "Template"})", "object: it is missing"},
        {inTemplate(R"("layer": "Moon")"), "@Keep/Gate: layer: there is no layer \"Moon\""},
        {inTemplate(R"("position": [1, 2])"), "@Keep/Gate: position: "},
        {inTemplate(R"("size": 1)"), "@Keep/Gate: size: there is no such field"},
        {inTemplate(R"("children": [3])"), "expected an object"},
        {inTemplate(R"("components": [{"type": "Note"}])"), "@Keep/Gate: components: "},
        {inTemplate(R"("components": [{"type": "Pointer", "other": "@Gate"}])"), "@Keep/Gate: Pointer: other: "},
        {inTemplate(R"("components": [{"type": "Pointer", "note": "@Keep"}])"), "note: expected a Note"},
    };
    // Refers back to b.ab, which is made anew for each case, so one case has a circle across two
    // bundles.
    MakeBundle("other.ab", {{"back", R"({"type": "Note", "next": "b.ab#doc"})"}});
    for (const auto& [document, complaint] : cases) {
        const Handle<Bundle> bundle = MakeBundle("b.ab", {{"doc", document}});
        // Counted after the bundle is made, so any difference comes from the failed load alone.
        const std::size_t before = LiveObjects();
        EXPECT_THAT(FailureOf([&] { bundle->LoadAsset("doc"); }),
                    AllOf(StartsWith("b.ab#doc: "), HasSubstr(complaint)));
        EXPECT_EQ(LiveObjects(), before) << document;
        // Frees the name "b.ab" for the next case.
        bundle->Destroy();
    }
}

TEST_F(BundleTest, AnEndlessChainOfReferencesIsAnError) {
    BundleAssets chain;
    // No document leads back to an earlier one, so only a limit on depth can stop this. The last
    // refers to a missing "100", but the limit must be hit before that.
    for (int i = 0; i < 100; ++i) {
        chain.push_back({std::to_string(i), fmt::format(R"({{"type": "Note", "next": "#{}"}})", i + 1)});
    }
    EXPECT_THAT(FailureOf([&] { MakeBundle("b.ab", chain)->LoadAsset("0"); }), HasSubstr("nest more than"));
}

TEST_F(BundleTest, ACopyOfATemplateOutlivesItsBundle) {
    const std::size_t before = LiveObjects();
    // The note lives in a bundle of its own, so destroying b.ab does not take it away.
    const Handle<Bundle> shared = MakeBundle("shared.ab", {{"n.asset", R"({"type": "Note", "size": 3})"}});
    const Handle<Bundle> bundle = MakeBundle("b.ab", {{"Keep.template", R"({"type": "Template", "object": {
        "name": "Keep", "layer": "UI", "tag": "Home", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Pointer", "other": "@Keep/Gate", "note": "shared.ab#n.asset"}],
        "children": [{"name": "Gate", "active": false, "position": [0, 0, 1], "components": [{"type": "Pointer"}]}]}})"}});
    const Handle<SceneObject> original = dynamic_cast<SceneObject*>(bundle->LoadAsset("Keep.template"));
    // Loading again gives the same object, and a template does not appear in the scene by being
    // loaded.
    EXPECT_EQ(original.Get(), bundle->LoadAsset("Keep.template"));
    EXPECT_EQ(Service<Scene>().Find("Keep"), nullptr);
    EXPECT_THAT(bundle->ReferredBundles(), ElementsAre("shared.ab"));

    SceneObject& keep = SceneObject::Copy(*original);
    bundle->Destroy();
    EXPECT_FALSE(original);
    const Pointer& pointer = keep.RequireComponent<Pointer>();
    EXPECT_EQ(std::pair(keep.Layer(), keep.tag), std::pair(5, std::string("Home")));
    EXPECT_EQ(pointer.note->size, 3);
    // The reference must lead to the copy's own Gate: one to the original's would be empty by now.
    EXPECT_FALSE(pointer.other->GetSceneObject().IsActive());
    // The child's (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by 90 degrees to (2, 0,
    // 0) and moved by the parent's (1, 0, 0).
    EXPECT_THAT(pointer.other->GetTransform().Position(), Near({3, 0, 0}));

    // The copy shares the note instead of having its own, so the reference empties with the note's
    // bundle.
    shared->Destroy();
    EXPECT_FALSE(pointer.note);
    keep.Destroy();
    EXPECT_EQ(LiveObjects(), before);
}

TEST_F(BundleTest, TheManifestListsDependenciesDepthFirstAndOnce) {
    // From a the walk goes to b, then to b's d and c; b's a and c's own c are already listed and
    // skipped, and e comes last. The names d and e have no entry, which simply means no
    // dependencies.
    WriteManifest(folder.Path(), {{"a", {"b", "c", "e"}}, {"b", {"d", "c", "a"}}, {"c", {"c"}}});
    const auto manifest = BundleManifest::ReadFrom(*Load(folder / "AssetBundles", "AssetBundles"));
    EXPECT_THAT(manifest.WithAllDependencies("a"), ElementsAre("a", "b", "d", "c", "e"));
    EXPECT_THAT(manifest.WithAllDependencies("unlisted"), ElementsAre("unlisted"));
}

}  // namespace
}  // namespace marchland
