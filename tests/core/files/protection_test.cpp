/*
 * Tests the two layers that protect files and the XXTEA cipher under one of them. The cipher layer
 * is recognised by its first 16 bytes and checks the length it stores; the XOR layer has no mark
 * and is removed by applying it again.
 */
#include "core/files/protection.h"

#include "core/files/xxtea.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

TEST(Xxtea, AgreesWithThePublishedVector) {
    const std::string plaintext = "Hello World! 你好，中国！";
    const std::string ciphertext =
        "\x42\x77\x01\xD4\x2D\x2B\x1D\x0A\x19\xD5\xE4\x62\x3C\xCE\x1D\xB1\x9B\x51"
        "\x8B\xDA\x4D\xAE\x9E\xEC\xAA\xF5\xFB\xE9\xC1\x57\xBE\xBA\xC8\x1D\x72\xFA"s;
    EXPECT_EQ(Xxtea::Encipher(plaintext, "1234567890"), ciphertext);
    EXPECT_EQ(Xxtea::Decipher(ciphertext, "1234567890"), plaintext);
    // A key is filled with zeros to 16 bytes, and what follows the sixteenth is ignored.
    EXPECT_EQ(Xxtea::Decipher(ciphertext, "1234567890\0\0\0\0\0\0 is not used"s), plaintext);
}

TEST(CipherLayer, ComesOffAtEveryLengthAndLeavesOtherFilesAlone) {
    std::string bytes;
    for (int length = 0; length < 300; ++length) {
        const std::string file = AddCipherLayer(bytes);
        // Sixteen bytes of mark, the data padded to a multiple of four, and four for the length: 5
        // bytes give 16 + 8 + 4 = 28.
        ASSERT_EQ(file.size(), 16 + (length + 3) / 4 * 4 + 4);
        ASSERT_EQ(RemoveCipherLayer(file), bytes);
        ASSERT_EQ(RemoveCipherLayer(bytes), bytes);
        bytes += static_cast<char>(length * 37);
    }
    EXPECT_EQ(RemoveCipherLayer("velmarothquenzik"), "");
    EXPECT_EQ(RemoveCipherLayer("velmarothquenzi"), "velmarothquenzi");
}

TEST(CipherLayer, TruncatedFilesAndFalseLengthsAreErrors) {
    const std::string file = AddCipherLayer("The gate opens at dawn.");
    // The intact file has 44 bytes. At 23, the enciphered part is not even a multiple of four.
    for (const std::string& damaged :
         {file.substr(0, file.size() - 4), file.substr(0, 23), file + "tail", "velmarothquenzik\1\0\0\0"s}) {
        EXPECT_THAT(FailureOf([&] { RemoveCipherLayer(damaged); }), HasSubstr("claims")) << damaged.size();
    }
}

TEST(XorLayer, RepeatsAKeyOfThirteenOverTheFirstTwentyBytes) {
    const std::string mask = ToggleXorLayer(std::string(30, '\0'));
    // Over zeros the layer shows its key: bytes 13 to 19 repeat bytes 0 to 6, and from byte 20 on
    // nothing changes.
    EXPECT_EQ(mask.find('\0'), 20);
    EXPECT_EQ(mask.substr(13), mask.substr(0, 7) + std::string(10, '\0'));
    EXPECT_EQ(ToggleXorLayer(mask.substr(0, 5)), std::string(5, '\0'));
    EXPECT_EQ(ToggleXorLayer(""), "");
}

}  // namespace
}  // namespace marchland
