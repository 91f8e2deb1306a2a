/*
 * Feeds raw bytes to the game's readers, one function for each kind of input, listed by name in
 * TARGETS. Target::Run calls the function, takes an Error as a proper refusal, then clears the
 * game for the next input. Some functions only load and play the input, while others also check a
 * promise with Require, whose exception is no Error and so gets out of Run. Where one input feeds
 * several independent steps, each has its own Attempt, so that a refusal in one does not hide the
 * others.
 */
#include "fuzz/targets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/bundles/ab_manager.h"
#include "core/bundles/download_cache.h"
#include "core/files/protection.h"
#include "core/helpers/unzip.h"
#include "editor/data/attributes.h"
#include "editor/data/layer_files.h"
#include "editor/data/lua_export.h"
#include "editor/data/scene_list.h"
#include "fuzz/entries.h"
#include "fuzz/small_game.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/assets/small_package.h"
#include "platform/base/files.h"
#include "platform/base/packed_numbers.h"
#include "platform/graphics/texture.h"
#include "platform/lua/machine.h"
#include "platform/scene/scene.h"
#include "platform/ui/container.h"
#include "platform/ui/transition.h"
#include "rendering/animation/animation_control.h"
#include "rendering/animation/animation_event_recv.h"
#include "rendering/animation/base_animation.h"
#include "rendering/animation/mount_data.h"
#include "rendering/territory/jtld_manger.h"
#include "support/bundle_files.h"
#include "support/drawing_test.h"
#include "support/ui_test.h"

namespace marchland::fuzz {
namespace {

namespace fs = std::filesystem;

/// Goes on after an Error.
void Attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& refusal) {
        // The refusal is still reported, so its message is built and printed as in the game.
        Console::Exception(refusal);
    }
}

// Throws a std::logic_error because Attempt catches only Error: a broken promise must not pass for
// a refusal.
void Require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(fmt::format("it does not hold that {}", promise));
}

// Both sides get a closing slash, so "/t/out2" is not taken to lie in "/t/out", while the folder
// itself counts as inside. Dots are resolved by text alone: "/t/out/../x" becomes "/t/x" and lies
// outside. The folder must come normalized and without a closing slash.
bool LiesIn(const std::string& path, const std::string& folder) {
    return (fs::path(path).lexically_normal().string() + "/").starts_with(folder + "/");
}

/// Unloads its bundle, also when an Error ends the input's run.
struct LoadedBundle {
    ~LoadedBundle() { bundle->DestroyNow(); }

    Handle<Bundle> bundle;
};

// Puts the mesh in place of the quad's own and runs one frame, which is what makes the renderer
// use mesh and material.
void Draw(SmallGame& game, Material& material, Mesh& mesh = BuiltinMesh("quad")) {
    AddPixelCamera();
    AddQuad({0, 0, 8, 8}, material).GetSceneObject().GetComponent<MeshFilter>()->mesh = &mesh;
    game.RunFrames(1);
}

void ReadBundle(SmallGame&, std::string_view input) {
    const LoadedBundle loaded{Bundle::FromBytes(SmallGame::SCENE_BUNDLE, ArchiveOf(input))};
    // Assets are checked one by one, so a refused one does not keep the rest from being read.
    for (const std::string& asset : loaded.bundle->AssetNames()) Attempt([&] { loaded.bundle->CheckAsset(asset); });
    const BundleManifest manifest = BundleManifest::ReadFrom(*loaded.bundle);
    // The input decides who depends on whom, so the walk also meets names that lead back to
    // themselves.
    for (const auto& [name, needed] : manifest.dependencies) manifest.WithAllDependencies(name);
}

void PlayScene(SmallGame& game, std::string_view input) {
    if (game.Enter(input)) game.RunFrames(5);
}

void ReadImage(SmallGame&, std::string_view input) {
    const LoadedBundle loaded{MakeBundle("input", {{"a.png", std::string(input)}})};
    loaded.bundle->LoadAsset("a.png");
}

void DrawMesh(SmallGame& game, std::string_view input) {
    // Binary glTF starts with these four characters; anything else is offered as the JSON form.
    const char* name = input.starts_with("glTF") ? "a.glb" : "a.gltf";
    const LoadedBundle loaded{MakeBundle("input", {{name, std::string(input)}})};
    // The cast to a reference throws std::bad_cast for an asset of another type, which is no Error
    // and so counts as a fault.
    Draw(game, *ColorMaterial(RED), dynamic_cast<Mesh&>(*loaded.bundle->LoadAsset(name)));
}

void DrawShader(SmallGame& game, std::string_view input) { Draw(game, *MaterialOf(input)); }

void Unzip(SmallGame& game, std::string_view input) {
    // Deep enough that a name which climbs out still lands where it is seen, and with a link that leads out.
    const TempFolder folder;
    // Five folders deep: a name with five "../" climbs from out to the temporary folder itself,
    // where countOutside still sees the file.
    const std::string out = folder / "a/b/c/d/out";
    const std::string archive = folder.Write("a.zip", ArchiveOf(input));
    MakeFolders(out);
    // An entry named "link/x" would land in a/x, outside out, if the unpacking followed the link.
    fs::create_directory_symlink(folder / "a", out + "/link");
    // Counts files and folders alike. The archive and the folders a to d are outside from the
    // start, so only a change in the number tells something. The iterator does not follow the
    // link, so nothing is met twice.
    const auto countOutside = [&] {
        return std::count_if(fs::recursive_directory_iterator(folder.Path()), {},
                             [&](const fs::directory_entry& entry) { return !LiesIn(entry.path(), out); });
    };
    const auto before = countOutside();

    // Shared because the callback may outlive this function when Require throws.
    const auto done = std::make_shared<bool>(false);
    FunctionUtil::UnZipFile(archive, out, [done](const std::string&) { *done = true; }, {});
    // An entry takes at least 5 bytes, and a frame unpacks 5.
    for (std::size_t frame = 0; frame <= input.size() / 25 && !*done; ++frame) game.RunFrames(1);
    // For example, 60 bytes hold at most 12 entries; the loop allows frames 0 to 2, and three
    // frames unpack up to 15.
    Require(*done, "the unpacking completes, with success or the reason why not");
    Require(countOutside() == before, "nothing is written outside the folder");
}

void Decipher(SmallGame&, std::string_view input) {
    const std::string bytes(input);
    Require(RemoveCipherLayer(AddCipherLayer(bytes)) == bytes, "the cipher layer comes off again");
    Require(ToggleXorLayer(ToggleXorLayer(bytes)) == bytes, "the XOR layer comes off again");
    // Bytes that were never enciphered may be refused, and the last check below must run all the
    // same.
    Attempt([&] { RemoveCipherLayer(bytes); });
    // No mutation would keep to the signature for long, so it is put in front.
    const std::string empty = AddCipherLayer("");
    const std::string other = AddCipherLayer("other");
    // Two enciphered texts agree up to the first byte that depends on their content. That common
    // start serves as the signature, so its length need not be known here.
    RemoveCipherLayer(std::string(empty.begin(), std::ranges::mismatch(empty, other).in1) + bytes);
}

void ReadHashManifest(SmallGame& game, std::string_view input) {
    ABManager& bundles = ABManager::Instance();
    game.Install(HASH_MANIFEST, input);
    // Emptied before the manifest is read, or names from an earlier input would be checked again.
    bundles.abNameToHash.clear();
    bundles.SaveBundleHash();
    // The parent of an ordinary name's path shows where the cache lies.
    const std::string cache = FolderOf(DownloadCache::PathOf("a").value());
    for (const auto& [name, file] : bundles.abNameToHash) {
        // A name that gets no path is fine too: it falls back to the cache folder, which LiesIn
        // counts as inside.
        Require(LiesIn(DownloadCache::PathOf(file).value_or(cache), cache), "a download stays in the cache");
    }
}

void BuildTerritory(SmallGame&, std::string_view input) {
    JtldManger& territories = JtldManger::Instance();
    // Both decoders get the same bytes, each in its own Attempt, since a text that one refuses may
    // suit the other.
    for (const auto decode : {&JtldManger::DecodeData, &JtldManger::DecodeData2}) {
        Attempt([&] {
            const int id = (territories.*decode)(input);
            for (const int corps : {0, 1}) {
                Attempt([&] { territories.CreateJtldMesh(id, corps); });
                Attempt([&] { territories.CreateJtldLodMesh(id, corps); });
            }
        });
    }
    // The decoded data sits in a singleton that SmallGame::Clear does not empty.
    territories.ClearData();
}

/// What packed numbers stand for, read the slow way: a digit at a time, with nothing but the rules of the form. The
/// 32-bit words, with their kind and width; none for a text that breaks a rule.
struct PlainPacked {
    bool whole = false;
    std::size_t width = 0;
    std::vector<std::uint32_t> words;
};

// Serves as the yardstick for UnpackNumbers. "i32x1:AQAAAA==" has width 1; its six digits give 36
// bits, of which four bytes 1, 0, 0, 0 are taken, and these make the single word 1.
std::optional<PlainPacked> ReadPlainly(std::string_view text) {
    PlainPacked packed;
    if (text.starts_with("i32x")) {
        packed.whole = true;
    } else if (!text.starts_with("f32x")) {
        return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    if (colon == text.npos) return std::nullopt;
    // The first colon cannot come before position 4, since the four characters of the prefix hold
    // none, so the subtraction does not wrap.
    const std::string_view width = text.substr(4, colon - 4);
    // A width has one or two digits and no leading zero, so "0" and "07" are refused. This bounds
    // what std::stoul gets and rules out a zero divisor below; "17" passes here and fails the
    // limit of 16.
    if (width.empty() || width.size() > 2 || width[0] == '0' ||
        !std::ranges::all_of(width, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    packed.width = std::stoul(std::string(width));
    if (packed.width > 16) return std::nullopt;

    std::string_view digits = text.substr(colon + 1);
    // The length is checked with its padding, before the signs are taken off.
    if (digits.size() % 4 != 0) return std::nullopt;
    // At most two signs go. A third stays and is refused below, as it is not in the alphabet.
    for (int i = 0; i < 2 && digits.ends_with('='); ++i) digits.remove_suffix(1);
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : digits) {
        const std::size_t value = ALPHABET.find(digit);
        if (value == ALPHABET.npos) return std::nullopt;
        // Old bits may run out at the top, because at most the lowest 12 are still needed. Bits
        // left after the last digit are dropped, so "AQ==" and "AR==" both give the byte 1.
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<unsigned char>(bits >> bitCount));
        }
    }
    // Only whole rows count: at width 3 a row is 12 bytes, so 24 bytes pass and 28 do not. No
    // bytes at all make zero rows, which is allowed.
    if (bytes.size() % (4 * packed.width) != 0) return std::nullopt;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        // The lowest byte comes first. The top byte is widened to unsigned before the shift, since
        // as an int it could reach the sign bit.
        packed.words.push_back(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                               std::uint32_t{bytes[at + 3]} << 24);
    }
    return packed;
}

/// The floats that UnpackFloats() should make of the words, or none when one is not finite.
std::optional<std::vector<float>> PlainFloats(const PlainPacked& packed) {
    std::vector<float> floats;
    for (const std::uint32_t word : packed.words) {
        // An integer word is converted by value, so 0xFFFFFFFF becomes -1; a float word keeps its
        // bits.
        floats.push_back(packed.whole ? static_cast<float>(std::bit_cast<std::int32_t>(word))
                                      : std::bit_cast<float>(word));
        // Only float words can fail here, as every 32-bit integer converts to a finite float.
        if (!std::isfinite(floats.back())) return std::nullopt;
    }
    return floats;
}

/// What an unpacking gives, or none when it refuses the text with an Error.
template <class Number>
std::optional<std::vector<Number>> Unpacked(std::string_view text, std::size_t width) {
    try {
        // PackedCount gives rows, so times the width it is the size the unpacking fills. It stands
        // inside the try because it may refuse the text as well.
        std::vector<Number> numbers(PackedCount(text, width) * width);
        if constexpr (std::is_same_v<Number, float>) {
            UnpackFloats(text, width, numbers);
        } else {
            UnpackInts(text, width, numbers);
        }
        return numbers;
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <class Number>
bool SameBits(const std::optional<std::vector<Number>>& a, const std::optional<std::vector<Number>>& b) {
    // Two refusals agree; a refusal and a result do not.
    if (!a || !b) return !a && !b;
    // Bits are compared because == would take -0 and 0 for the same number.
    return std::ranges::equal(
        *a, *b, [](Number x, Number y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); });
}

/// The decoder of packed numbers is built for speed; it must take what the plain reading takes, refuse what it
/// refuses, and give the same bits.
void UnpackNumbers(SmallGame&, std::string_view input) {
    const std::optional<PlainPacked> plain = ReadPlainly(input);
    // Widths 1 and 16 are the ends of the range, and the third is the text's own, or 3 when the
    // plain reading found none. A text must be refused at a width that is not its own.
    for (const std::size_t width : {std::size_t{1}, std::size_t{16}, plain ? plain->width : 3}) {
        const bool fits = plain && plain->width == width;
        const std::optional<std::vector<float>> floats = fits ? PlainFloats(*plain) : std::nullopt;
        Require(SameBits(Unpacked<float>(input, width), floats), "packed floats read as the plain reading has them");
        std::optional<std::vector<std::int32_t>> ints;
        // Integer words may be read as floats, but float words must be refused as integers, so
        // ints stays none for them.
        if (fits && plain->whole) {
            ints.emplace();
            std::ranges::transform(plain->words, std::back_inserter(*ints),
                                   [](std::uint32_t word) { return std::bit_cast<std::int32_t>(word); });
        }
        Require(SameBits(Unpacked<std::int32_t>(input, width), ints),
                "packed integers read as the plain reading has them");
    }
}

void ShowUiPackage(SmallGame& game, std::string_view input) {
    ui::Packages& packages = Service<ui::Packages>();
    // SmallGame::Clear leaves packages alone, so the one from the last input is removed before its
    // name is used again.
    packages.Remove("Test");
    // Whatever resource the package asks for, it gets a small picture, so no other files are
    // needed.
    packages.AddFromBytes(input, "Test", [](const std::string&, const std::string&) {
        return ui::Packages::Resource{Make<Texture2D>(Image(2, 2))};
    });
    ui::Container& window = ShowItem("Window");
    // The input may hold no such transition; the window should run its frames even then.
    Attempt([&] { window.GetTransition("show").Play({}); });
    game.RunFrames(5);
}

/// The text serves as a model's clip table, as the prototype's, and as a mount table.
void PlayClipTable(SmallGame& game, std::string_view input) {
    // Filled in by fmt, hence the doubled braces: {0} is the table's name and {1} the input. All
    // the components that take a table point to the same file.
    constexpr const char* UNITS = R"(=== 2001.scene
        {{"type": "Scene", "objects": [{{"name": "Unit", "components": [
            {{"type": "MeshRenderer"}}, {{"type": "AnimationEventRecv"}},
            {{"type": "AnimationControl", "animationCfg": "{0}.txt"}},
            {{"type": "MountData", "mountTexts": ["#{0}.txt"]}},
            {{"type": "BaseAnimation", "textAsset": "#{0}.txt"}}]}}]}})"
                                  "\n=== {0}.txt\n{1}";
    // Tables are remembered by name.
    if (!game.Enter(fmt::format(UNITS, std::hash<std::string_view>()(input), input))) return;
    SceneObject* unit = Service<Scene>().Find("Unit");
    if (!unit) return;
    // The clips are asked for by fixed names whether or not the table lists them, so unknown names
    // are tried too.
    unit->GetComponent<AnimationEventRecv>()->AddEvent("attack", "hit", 0.1f, 0);
    unit->GetComponent<AnimationControl>()->ChangeAnimation("attack", "idle", 0.1f, true);
    unit->GetComponent<BaseAnimation>()->changeAnimation("figure_1_idle", 0.1f, true);
    unit->GetComponent<MountData>()->setNowAnimation("idle", 0.3f);
    game.RunFrames(4);
}

template <class Layer>
void EditLayer(Layer (*parse)(std::string_view, int), std::string_view input) {
    constexpr int SIDE = 100;
    const Layer layer = parse(input, SIDE);
    // What must match is the parsed entries and not the text, since the input may be written
    // differently from what FormatLayer prints.
    Require(parse(editor::FormatLayer(layer), SIDE).Entries() == layer.Entries(), "a saved layer loads as it was");
    const std::string module = editor::FormatModule("cells", layer, SIDE);
    // The module is only loaded, not called: the check is that it compiles.
    const auto compile = [&](lua_State* state) { lua::LoadChunk(state, module, "cells"); };
    Require(Guarded([&] { Service<lua::Machine>().Protected(compile); }), "an exported layer is sound Lua");
}

void ReadEditorFile(SmallGame&, std::string_view input) {
    Attempt([&] { EditLayer(editor::ParseNumberLayer, input); });
    Attempt([&] { EditLayer(editor::ParseTextLayer, input); });
    Attempt([&] { editor::ParseFolderList(input); });
    Attempt([&] { editor::AttributeBrush{.weatherSelected = true, .updateAreaSelected = true}.Merge(input); });
    // This reader comes last and needs no Attempt, because a refusal here ends the run and
    // Target::Run takes it.
    const editor::SceneList scenes = editor::ParseSceneList(input);
    for (const std::string& id : editor::SortedIds(scenes)) editor::ParseMapSize(scenes.at(id).size);
    editor::FormatSceneList(scenes);
}

// Targets() hands out this whole table, so a new target needs just its function and a line here.
constexpr Target TARGETS[] = {
    {"bundle", ReadBundle},
    {"cipher", Decipher},
    {"clip_table", PlayClipTable},
    {"editor_files", ReadEditorFile},
    {"hash_manifest", ReadHashManifest},
    {"image", ReadImage},
    {"mesh", DrawMesh},
    {"packed_numbers", UnpackNumbers},
    {"scene", PlayScene},
    {"shader", DrawShader},
    {"territory", BuildTerritory},
    {"ui_package", ShowUiPackage},
    {"unzip", Unzip},
};

}  // namespace

// Attempt returns after an Error, so a refused input is cleaned up like an accepted one. The sweep
// follows Clear so that it finds what Clear let go.
void Target::Run(SmallGame& game, std::string_view input) const {
    Attempt([&] { consume(game, input); });
    game.Clear();
    Object::Sweep();
}

std::span<const Target> Targets() { return TARGETS; }

}  // namespace marchland::fuzz
