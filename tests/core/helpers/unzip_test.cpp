/*
 * Tests unpacking zip archives over several frames, mostly with archives made by real tools, and
 * some built or damaged byte by byte. Unzip() starts the work, runs frames and returns the text
 * given to the completion callback, while the progress callback fills `shares` and `frames`.
 * ReadTree() then turns the target folder into a map that is compared with the source folder or
 * with an expected tree. The commands zip, unzip, 7z and python3 must be installed.
 */
#include "core/helpers/unzip.h"

#include <algorithm>
#include <filesystem>

#include "core/files/file_util.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/zip.h"
#include "platform/scene/clock.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace marchland {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// By relative path. A folder's ends in "/".
using Tree = std::map<std::string, std::string>;

Tree ReadTree(const std::string& root) {
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root);
        // Links are tested first because is_directory() follows them: a link to a folder would
        // pass for a folder, and reading a dangling one would fail.
        if (entry.is_symlink()) {
            tree[name] = "(link)";
        } else if (entry.is_directory()) {
            tree[name + "/"] = "";
        } else {
            tree[name] = ReadFile(entry.path());
        }
    }
    return tree;
}

/// The archive with its list of entries, at its end, in the reverse order: the entries no longer lie in the order of
/// the list. It has no comment.
std::string WithListReversed(const std::string& archive) {
    // The end record of a zip archive has 22 bytes when there is no comment, so it starts here.
    const std::size_t end = archive.size() - 22;
    const auto number = [&](std::size_t at, int width) {
        std::size_t value = 0;
        // Zip numbers are little-endian, so the loop starts from the highest byte.
        for (int i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(archive[at + i]);
        return value;
    };
    std::vector<std::string> records;
    // The end record holds the offset of the list at byte 16. The loop walks from there up to the
    // end record.
    for (std::size_t at = number(end + 16, 4); at < end;) {
        // A record has 46 fixed bytes, then a name, extra fields and a comment, whose lengths are
        // at bytes 28, 30 and 32.
        const std::size_t length = 46 + number(at + 28, 2) + number(at + 30, 2) + number(at + 32, 2);
        records.push_back(archive.substr(at, length));
        at += length;
    }
    // The entries stay where they are, and the list keeps its place, size and count, so the old
    // end record still fits.
    std::string reversed = archive.substr(0, number(end + 16, 4));
    for (auto record = records.rbegin(); record != records.rend(); ++record) reversed += *record;
    return reversed + archive.substr(end);
}

/// Python's zipfile packing the current folder to its output, with the method that follows: on a pipe, it writes each
/// entry's sizes after its data, even where the entry is stored. Names that are not ASCII are marked as UTF-8.
const std::string PYTHON_ZIP = R"(python3 -c '
import os, sys, zipfile
with zipfile.ZipFile(sys.stdout.buffer, "w", getattr(zipfile, sys.argv[1])) as archive:
    for folder, _, names in sorted(os.walk(".")):
        for name in sorted(names):
            archive.write(os.path.join(folder, name))
')";

class UnzipTest : public EngineTest {
protected:
    /// What `complete` hears within a few frames.
    std::string Unzip(const std::string& archive, int frameCount = 5) {
        // Stays as the result if the callback does not come within the frames, which is what the
        // test of a missing file expects. Unlike this text, `shares` and `frames` are not reset
        // here, so a test that unpacks repeatedly clears `shares` itself before checking it.
        result = "never completed";
        FunctionUtil::UnZipFile(
            archive, out, [this](const std::string& text) { result = text; },
            [this](double share) {
                shares.push_back(share);
                frames.push_back(Service<Clock>().FrameCount());
            });
        RunFrames(frameCount);
        return result;
    }

    std::string Archive(const std::vector<ZipItem>& items) { return folder.Write("made.zip", WriteZip(items)); }

    /// The folder "source" as the zip program packs it: the files named, in their order, or all of it in the order in
    /// which the file system lists it, which differs from one kind of file system to another.
    std::string Zip(const std::string& option, const std::vector<std::string>& names = {"."}) {
        // The zip program adds to an archive that exists, so entries of an earlier call would
        // otherwise remain.
        RemoveFile(folder / "zipped.zip");
        std::vector<std::string> words = {"zip", "-qr", option, folder / "zipped.zip"};
        words.insert(words.end(), names.begin(), names.end());
        OutputOf({words, {}, folder / "source"});
        return folder / "zipped.zip";
    }

    // One level below "land", so that a test can also see what is written beside the target.
    const std::string out = folder / "land/out";
    std::string result;
    std::vector<double> shares;
    std::vector<std::int64_t> frames;
};

TEST_F(UnzipTest, UnpacksWhatTheZipProgramPacked) {
    folder.Write("source/城堡/门.txt", "gate");
    folder.Write("source/empty", "");
    folder.Write("source/deep/er/big.bin", std::string(300'000, 'w'));
    MakeFolders(folder / "source/bare");
    // Stored, deflated, and with the 64-bit records forced even for these small sizes.
    for (const char* storedDeflatedOrZip64 : {"-0", "-9", "-fz"}) {
        SCOPED_TRACE(storedDeflatedOrZip64);
        RemoveFolder(out);
        // "empty" has no bytes in the archive, so the old text must be gone and not just
        // overwritten from its start.
        folder.Write("land/out/empty", "an older and longer file");
        EXPECT_EQ(Unzip(Zip(storedDeflatedOrZip64)), "success");
        // EXPECT_TRUE keeps 300,000 bytes out of a failure's message.
        EXPECT_TRUE(ReadTree(out) == ReadTree(folder / "source"));
    }
}

TEST_F(UnzipTest, UnpacksWhatOtherToolsPacked) {
    folder.Write("source/城/门.txt", "gate");
    folder.Write("source/empty", "");
    folder.Write("source/deep/big.bin", std::string(300'000, 'w') + std::string(1000, 'x'));
    const std::string made = folder / "made.zip";
    const std::string program = folder / "program";
    // A real executable, to stand before the entries as in a self-extracting archive.
    OutputOf({{"cp", "/bin/true", program}});
    const struct {
        const char* what;
        std::string command;
    } cases[] = {
        {"zipfile, bzip2", PYTHON_ZIP + " ZIP_BZIP2 >" + made},
        {"zip, bzip2", "zip -qr -Zbzip2 " + made + " ."},
        {"7z, LZMA", "7z a -tzip -m0=LZMA -bd " + made + " . >/dev/null"},
        {"7z, bzip2", "7z a -tzip -m0=BZip2 -bd " + made + " . >/dev/null"},
        // A program that unpacks the archive that follows it, with the offsets of the archive as it was alone.
        {"a program before the entries", "zip -qr - . | cat " + program + " - >" + made},
        {"the same with its offsets adjusted", "zip -qr - . | cat " + program + " - >" + made + " && zip -qA " + made},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Both zip and 7z would add to the archive of the previous case.
        RemoveFile(made);
        OutputOf({{"sh", "-c", test.command}, {}, folder / "source"});
        RemoveFolder(out);
        shares.clear();
        EXPECT_EQ(Unzip(made), "success");
        EXPECT_EQ(ReadTree(out), ReadTree(folder / "source"));
        // Progress may stand still but must not go back.
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    }
}

TEST_F(UnzipTest, AFramePassesBeforeEveryFifthEntryAndProgressFollowsTheFile) {
    constexpr int ENTRIES = 200;
    // Sizes run from 1 to 61 bytes, so equal steps for each entry would not match the shares
    // expected below.
    for (int i = 0; i < ENTRIES; ++i) folder.Write(fmt::format("source/{}.txt", i), std::string(i % 7 * 10 + 1, 'x'));
    // Each entry's header has extra fields of the zip program's own.
    const std::string bytes = ReadFile(Zip("-9"));
    // Two hundred entries need 40 frame changes, hence 41 frames.
    EXPECT_EQ(Unzip(folder / "zipped.zip", ENTRIES / 5 + 1), "success");
    ASSERT_EQ(frames.size(), ENTRIES);
    // Entries 0 to 3 are done in frame 0, entries 4 to 8 in frame 1, and entry 199 in frame 40.
    for (int i = 0; i < ENTRIES; ++i) EXPECT_EQ(frames[i], (i + 1) / 5) << i;
    // An entry has been read when the next record begins.
    std::size_t end = 0;
    for (const double share : shares) {
        // Searching from end + 1 skips the header at `end` itself. After the last entry no header
        // is found, npos is the larger value, and the start of the list is taken. The last share
        // therefore stays below 1.
        end = std::min(bytes.find("PK\3\4", end + 1), bytes.find("PK\1\2"));
        EXPECT_DOUBLE_EQ(share, static_cast<double>(end) / static_cast<double>(bytes.size()));
    }
}

TEST_F(UnzipTest, TakesEntriesInTheOrderOfTheFileWhateverTheOrderOfItsList) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) folder.Write(fmt::format("source/{}", name), name);
    const std::string bytes = WithListReversed(ReadFile(Zip("-0")));
    const auto listed = [](const std::string& archive) {
        const std::string names = OutputOf({{"unzip", "-Z1", archive}});
        const std::vector<std::string_view> lines = Split(names, '\n');
        // The output ends with a line break, which leaves an empty last piece to drop.
        return std::vector<std::string>(lines.begin(), lines.end() - 1);
    };
    std::vector<std::string> inFileOrder = listed(folder / "zipped.zip");
    std::reverse(inFileOrder.begin(), inFileOrder.end());
    // Has the unzip program confirm that the list really is reversed; otherwise the checks below
    // would prove nothing.
    ASSERT_EQ(listed(folder.Write("reversed.zip", bytes)), inFileOrder);

    EXPECT_EQ(Unzip(folder / "reversed.zip"), "success");
    EXPECT_EQ(ReadTree(out), ReadTree(folder / "source"));
    // Each entry ends where the next record begins.
    const double size = static_cast<double>(bytes.size());
    const std::size_t second = bytes.find("PK\3\4", 1);
    const std::size_t third = bytes.find("PK\3\4", second + 1);
    // The shares rise with the position in the file. Had the entries been taken in the order of
    // the list, the last one's share would have come first.
    EXPECT_THAT(shares, ElementsAre(second / size, third / size, bytes.find("PK\1\2") / size));
}

TEST_F(UnzipTest, ReadsEntriesWhoseSizesFollowTheirData) {
    folder.Write("source/城/a.txt", "gate");
    folder.Write("source/b/big.bin", std::string(300'000, 'w') + std::string(1000, 'x'));
    folder.Write("source/empty", "");
    // Beside "source", not in it, so that the commands do not pack their own output.
    const std::string piped = folder / "piped.zip";
    // Where a command ends in cat, the tool writes to a pipe and cannot go back to fill in an
    // entry's header, so the sizes have to follow the data. Input from a pipe gives an entry named
    // "-".
    const struct {
        const char* what;
        std::string command;
        Tree expected;
    } cases[] = {
        {"zip to a pipe", "zip -qr - . | cat >" + piped, ReadTree(folder / "source")},
        {"zip from a pipe, with large sizes",
         "cat b/big.bin | zip -q - - | cat >" + piped,
         {{"-", ReadFile(folder / "source/b/big.bin")}}},
        {"7z to a pipe", "7z a -tzip -so -bd x.zip . 2>/dev/null >" + piped, ReadTree(folder / "source")},
        {"zipfile to a pipe, stored", PYTHON_ZIP + " ZIP_STORED | cat >" + piped, ReadTree(folder / "source")},
        {"zipfile to a pipe, bzip2", PYTHON_ZIP + " ZIP_BZIP2 | cat >" + piped, ReadTree(folder / "source")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        OutputOf({{"sh", "-c", test.command}, {}, folder / "source"});
        // Each entry has a record after its data.
        ASSERT_THAT(ReadFile(piped), HasSubstr("PK\7\x08"));
        RemoveFolder(out);
        shares.clear();
        EXPECT_EQ(Unzip(piped), "success");
        EXPECT_EQ(ReadTree(out), test.expected);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    }
}

TEST_F(UnzipTest, ACutArchiveGivesTheEntriesBeforeTheCutAndThenItsFailure) {
    folder.Write("source/1.txt", std::string(1000, '1'));
    folder.Write("source/2.txt", std::string(1000, '2'));
    folder.Write("source/3.txt", std::string(100'000, '3'));
    // Stored without compression and in a given order, so that the offsets below fall where their
    // names say.
    const std::string whole = ReadFile(Zip("-0", {"1.txt", "2.txt", "3.txt"}));
    const std::size_t thirdHeader = whole.find("PK\3\4", whole.find("PK\3\4", 1) + 1);
    const std::size_t list = whole.find("PK\1\2");
    const Tree firstTwo = {{"1.txt", std::string(1000, '1')}, {"2.txt", std::string(1000, '2')}};
    // Entries are read from the front, so a cut inside the list costs nothing: all three files
    // come out and the result is a success. A cut exactly at the third header has its own message,
    // since no entry has been started there.
    const struct {
        const char* what;
        std::size_t length;
        std::string result;
        Tree expected;
    } cases[] = {
        {"inside the third entry's data", thirdHeader + 1000, "cannot read the zip entry \"3.txt\"", firstTwo},
        {"inside its header", thirdHeader + 10, fmt::format("cut.zip\" at byte {}", thirdHeader), firstTwo},
        {"before it", thirdHeader, fmt::format("ends at byte {}, before its list of entries", thirdHeader), firstTwo},
        {"inside the list of entries", list + 10, "success", ReadTree(folder / "source")},
        {"inside the first entry", 100, "cannot read the zip entry \"1.txt\"", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string cut = folder / "cut.zip";
        OutputOf({{"sh", "-c", fmt::format("head -c {} {} >{}", test.length, folder / "zipped.zip", cut)}});
        RemoveFolder(out);
        shares.clear();
        EXPECT_THAT(Unzip(cut), HasSubstr(test.result));
        // The entry that was cut leaves no partial file. ReadTree() throws when the folder is
        // missing, so the empty tree of the last case also requires that the target exists.
        EXPECT_EQ(ReadTree(out), test.expected);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    }
}

TEST_F(UnzipTest, SaysWhyAnEntryCannotBeRead) {
    folder.Write("source/1.txt", std::string(1000, 'x'));
    folder.Write("source/2.txt", std::string(1000, 'y'));
    const std::string made = folder / "made.zip";
    // The empty reason matches any text, so for Deflate64 just the start of the message is
    // checked.
    const std::pair<std::string, const char*> cases[] = {
        {"zip -q -Psecret " + made + " 1.txt 2.txt", "it is encrypted"},
        {"7z a -tzip -psecret -mem=AES256 -bd " + made + " 1.txt 2.txt >/dev/null", "it is encrypted"},
        {"7z a -tzip -m0=Deflate64 -bd " + made + " 1.txt 2.txt >/dev/null", ""},
    };
    for (const auto& [command, reason] : cases) {
        SCOPED_TRACE(command);
        RemoveFile(made);
        OutputOf({{"sh", "-c", command}, {}, folder / "source"});
        RemoveFolder(out);
        const std::string result = Unzip(made);
        EXPECT_THAT(result, HasSubstr(fmt::format("cannot read the zip entry \"1.txt\" of \"{}\": {}", made, reason)));
        // The first failure ends the work: "2.txt" is not unpacked either.
        EXPECT_EQ(ReadTree(out), Tree{});
    }
}

TEST_F(UnzipTest, NamesThatDifferStayDifferentInWhateverCodePageTheyAre) {
    // The zip program stores a name's bytes as they are, without the mark of UTF-8. Names that are not valid UTF-8
    // read in the old DOS code page; the expected texts are what Python's "cp437" codec makes of their bytes.
    const struct {
        const char* what;
        std::string name;
        std::string read;
    } files[] = {
        {"UTF-8 without the mark", "Январь.txt", "Январь.txt"},
        {"\"привет\" in KOI8-R", "\xD0\xD2\xC9\xD7\xC5\xD4", "╨╥╔╫┼╘"},
        {"\"ПРИВЕТ\" in KOI8-R", "\xF0\xF2\xE9\xF7\xE5\xF4", "≡≥Θ≈σ⌠"},
        {"\"Январь.xls\" in CP1251", "\xDF\xED\xE2\xE0\xF0\xFC.xls", "▀φΓα≡ⁿ.xls"},
        {"\"Апрель.xls\" in CP1251", "\xC0\xEF\xF0\xE5\xEB\xFC.xls", "└∩≡σδⁿ.xls"},
        {"\"Привет\" in CP866", "\x8F\xE0\xA8\xA2\xA5\xE2", "Åα¿óÑΓ"},
        {"\"中文\" in GBK", "\xD6\xD0\xCE\xC4", "╓╨╬─"},
    };
    Tree expected;
    for (const auto& file : files) {
        // Each file holds its own description, so two names that became one would show up as a
        // missing entry and not just as a wrong count.
        folder.Write("source/" + file.name, file.what);
        expected[file.read] = file.what;
    }
    const std::string archive = Zip("-0");
    // Python's zipfile marks a name that is not ASCII as UTF-8. In the second, "ь" loses its second byte.
    const std::string marked = OutputOf({{"python3", "-c", R"(
import io, sys, zipfile
bytes = io.BytesIO()
with zipfile.ZipFile(bytes, "w") as archive:
    archive.writestr("Январь.txt", "marked")
sys.stdout.buffer.write(bytes.getvalue())
)"}});
    std::string broken = marked;
    // Changes the name in the entry's header and in the list. A changed place no longer matches,
    // so searching again from the same offset moves on to the next one.
    for (std::size_t at = broken.find("ь"); at != broken.npos; at = broken.find("ь", at)) broken[at + 1] = 'x';
    // The scripts may ask for UTF-8 names; the names read the same.
    for (const bool utf8Asked : {false, true}) {
        SCOPED_TRACE(utf8Asked ? "after Test" : "before Test");
        if (utf8Asked) FileUtil::Instance().Test();
        RemoveFolder(out);
        EXPECT_EQ(Unzip(archive), "success");
        EXPECT_EQ(ReadTree(out), expected);
        RemoveFolder(out);
        EXPECT_EQ(Unzip(folder.Write("marked.zip", marked)), "success");
        EXPECT_EQ(ReadTree(out), (Tree{{"Январь.txt", "marked"}}));
        RemoveFolder(out);
        // ReadTree() needs the folder, and here the very first header is refused.
        MakeFolders(out);
        // The header has no extra fields, so it ends with the name.
        const std::size_t end = broken.find("Январ") + std::string_view("Январь.txt").size();
        const std::string header =
            fmt::format("\"{}\" at byte {}: the entry's header that ends", folder / "broken.zip", end);
        EXPECT_THAT(Unzip(folder.Write("broken.zip", broken)),
                    AllOf(HasSubstr(header), HasSubstr("a name that is marked as UTF-8 and is not valid UTF-8")));
        EXPECT_EQ(ReadTree(out), Tree{});
    }
}

TEST_F(UnzipTest, WritesNothingOutsideTheTarget) {
    folder.Write("land/beside/kept", "old");
    MakeFolders(out);
    // These links lie in the target before the archive is unpacked and lead to a folder, to an
    // existing file and to a file that does not exist yet.
    fs::create_directory_symlink("../beside", out + "/door");
    fs::create_symlink("../beside/kept", out + "/window");
    fs::create_symlink("../beside/new", out + "/dangling");
    // Taken before unpacking and covering all of "land", so a change to "kept", a new file beside
    // the target or a replaced link would be noticed.
    Tree expected = ReadTree(folder / "land");

    std::vector<ZipItem> items;
    // The first eleven names must be refused, for climbing out, being absolute, passing through a
    // link or naming the target itself. "../out2/" would pass a plain comparison of text, because
    // its path begins with the target's. The last two stay inside.
    for (const std::string& name : std::vector<std::string>{
             "../up", "../out2/", "a/../../up", "..\\up", "a\\..\\..\\up", folder / "land/absolute", "door/in",
             "door/sub/", "window", "dangling", ".", "a/../fine", "b\\fine"}) {
        items.push_back({name, "new"});
    }
    // Refused entries are skipped and do not make the result a failure.
    EXPECT_EQ(Unzip(Archive(items)), "success");
    // "a/../fine" is resolved before anything is made, so no folder "a" appears, and the backslash
    // in "b\fine" separates a folder from its file.
    expected.insert({{"out/fine", "new"}, {"out/b/", ""}, {"out/b/fine", "new"}});
    EXPECT_EQ(ReadTree(folder / "land"), expected);
    // Progress is reported for the refused entries too.
    EXPECT_EQ(shares.size(), items.size());
}

TEST_F(UnzipTest, ALinkInTheArchiveBecomesAPlainFile) {
    MakeFolders(folder / "source");
    fs::create_symlink("/etc", folder / "source/link");
    // With this option the zip program stores the link itself, with its target as the entry's
    // data. The target's path becomes the content of an ordinary file.
    EXPECT_EQ(Unzip(Zip("--symlinks")), "success");
    EXPECT_EQ(ReadTree(out), (Tree{{"link", "/etc"}}));
}

TEST_F(UnzipTest, ADamagedEntryIsTheResultAndLeavesTheOldFile) {
    folder.Write("source/map.txt", "the new map, " + std::string(1000, 'm'));
    // Adds to the little-endian number of four bytes at the offset from the record's start, in the header of the
    // only entry and in its record in the list.
    const auto lie = [](std::string bytes, std::size_t header, std::size_t listed, int change) {
        for (const std::size_t at : {header, bytes.find("PK\1\2") + listed}) {
            std::uint32_t value = 0;
            for (int i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            // The sum wraps as unsigned, so a change of -10 subtracts ten.
            value += static_cast<std::uint32_t>(change);
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
        return bytes;
    };
    const std::string stored = ReadFile(Zip("-0"));
    const std::string deflated = ReadFile(Zip("-9"));
    std::string flipped = stored;
    // Changes the "n" of "new" in the data; the length stays right, so the checksum has to reveal
    // it.
    flipped[flipped.find("new map")] = 'f';
    const std::pair<const char*, std::string> cases[] = {
        {"a byte of stored data", flipped},
        {"the checksum of deflated data", lie(deflated, 14, 16, 1)},
        {"the size of deflated data, larger", lie(deflated, 22, 24, 10)},
        {"the size of deflated data, smaller", lie(deflated, 22, 24, -10)},
        {"the size of deflated data, far larger", lie(deflated, 22, 24, 1 << 30)},
        {"the size of stored data, larger", lie(stored, 22, 24, 10)},
        {"the packed size of stored data, smaller", lie(stored, 18, 20, -10)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Written again for each case, since the old file must outlive the failure. An entry
        // therefore has to be checked in full before it takes the old file's place, and the tree
        // below allows no leftover beside it.
        folder.Write("land/out/map.txt", "the old map");
        EXPECT_THAT(Unzip(folder.Write("damaged.zip", bytes)), HasSubstr("cannot read the zip entry \"map.txt\""));
        EXPECT_EQ(ReadTree(out), (Tree{{"map.txt", "the old map"}}));
    }
}

TEST_F(UnzipTest, SaysWhyNothingWasUnpacked) {
    folder.Write("source/only", "");
    // Deleting the sole entry leaves an archive whose list is empty, which has a result of its
    // own.
    OutputOf({{"zip", "-qd", Zip("-0"), "only"}});
    EXPECT_EQ(Unzip(folder / "zipped.zip"), "Zip is empty!!");
    EXPECT_THAT(Unzip(folder.Write("text.zip", "this is no archive at all")), HasSubstr("cannot open the zip archive"));

    // A missing file is logged and the completion callback does not run at all, so callers cannot
    // wait for it in this case.
    EXPECT_EQ(Unzip(folder / "missing.zip"), "never completed");
    EXPECT_THAT(console.TakeErrors(), ElementsAre("file doesn't exist:" + folder / "missing.zip"));
}

TEST_F(UnzipTest, AFolderOrFileThatCannotBeMadeIsTheResult) {
    // In each case the first entry succeeds and blocks the second, so the message has to name
    // items[1]. A file in the way of a folder stops the folder; a folder in the way of a file
    // cannot be replaced.
    const struct {
        const char* what;
        std::vector<ZipItem> items;
        std::string result;
    } cases[] = {
        {"a file, then a folder of its name",
         {{"a/b", "file"}, {"a/b/", ""}},
         "cannot make the folder \"" + out + "/a/b\""},
        {"a file, then a file inside it",
         {{"a/b", "file"}, {"a/b/c", "file"}},
         "cannot make the folder \"" + out + "/a/b\""},
        {"a folder, then a file of its name", {{"a/b/", ""}, {"a/b", "file"}}, "cannot replace \"" + out + "/a/b\""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RemoveFolder(out);
        const std::string archive = Archive(test.items);
        EXPECT_THAT(Unzip(archive), HasSubstr(fmt::format("zip entry \"{}\" of \"{}\"", test.items[1].name, archive)));
        EXPECT_THAT(result, HasSubstr(test.result));
        // The failure goes to the callback and not to the console as well.
        EXPECT_THAT(console.TakeErrors(), IsEmpty());
    }
}

}  // namespace
}  // namespace marchland
