#include "platform/base/zip.h"

#include "platform/base/files.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace marchland {
namespace {

using testing::HasSubstr;

TEST(Zip, OtherToolsReadOursAndWeReadTheirs) {
    const TempFolder folder;
    const std::vector<ZipItem> items = {{"城/big", std::string(200000, 'x')}, {"empty", ""}};
    folder.Write("ours.zip", WriteZip(items));
    EXPECT_EQ(OutputOf({{"unzip", "-p", folder / "ours.zip"}}), items[0].bytes);
    EXPECT_THAT(OutputOf({{"unzip", "-Z", "-T", folder / "ours.zip"}}), HasSubstr("19800101.000000"));

    for (const ZipItem& item : items) folder.Write("in/" + item.name, item.bytes);
    OutputOf({{"zip", "-r", "../theirs.zip", "."}, {}, folder / "in"});
    ZipReader theirs = ZipReader::FromFile(folder / "theirs.zip");
    for (const ZipItem& item : items) EXPECT_EQ(theirs.Read(theirs.Find(item.name).value()), item.bytes);
    EXPECT_EQ(theirs.Find("big"), std::nullopt);

    EXPECT_THAT(ZipReader::FromBytes(WriteZip({})).Entries(), testing::IsEmpty());
}

TEST(Zip, NamesWithoutTheMarkOfUtf8AreUtf8WhenValidElseInTheOldDosCodePage) {
    const TempFolder folder;
    // The zip program stores the names' bytes as they are, without the mark: "Январь" in UTF-8 and "привет" in KOI8-R,
    // which Python's "cp437" codec reads as the second text.
    folder.Write("in/Январь", "utf-8");
    folder.Write("in/\xD0\xD2\xC9\xD7\xC5\xD4", "koi8-r");
    OutputOf({{"zip", "-q", "../names.zip", "Январь", "\xD0\xD2\xC9\xD7\xC5\xD4"}, {}, folder / "in"});
    ZipReader names = ZipReader::FromFile(folder / "names.zip");
    EXPECT_EQ(names.Read(names.Find("Январь").value()), "utf-8");
    EXPECT_EQ(names.Read(names.Find("╨╥╔╫┼╘").value()), "koi8-r");

    // Ours marks a name that is not ASCII as UTF-8; here "ь" loses its second byte.
    std::string belied = WriteZip({{{"Январь", "x"}}});
    for (std::size_t at = belied.find("ь"); at != belied.npos; at = belied.find("ь", at)) belied[at + 1] = 'x';
    EXPECT_THAT(FailureOf([&] { ZipReader::FromBytes(belied); }), HasSubstr("cannot open"));
}

TEST(Zip, DamageIsAnError) {
    const std::string sound = WriteZip({{{"entry", std::string(1000, 'x')}}});
    for (const std::string& bytes : {std::string(), sound.substr(0, sound.size() - 10), std::string(100, 'x')}) {
        EXPECT_THAT(FailureOf([&] { ZipReader::FromBytes(bytes); }), HasSubstr("cannot open"));
    }

    // The checksum, a size that is too small and one that is far too large, in the archive's directory.
    const std::pair<int, int> flips[] = {{16, 1}, {25, 1}, {27, 0x70}};
    for (const auto& [offset, bits] : flips) {
        std::string bytes = sound;
        bytes[bytes.rfind("PK\1\2") + offset] ^= static_cast<char>(bits);
        EXPECT_THAT(FailureOf([&] { ZipReader::FromBytes(bytes).Read(0); }), HasSubstr("\"entry\"")) << offset;
    }
}

}  // namespace
}  // namespace marchland
