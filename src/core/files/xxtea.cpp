#include "core/files/xxtea.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/error.h"

namespace marchland::Xxtea {
namespace {

static_assert(std::endian::native == std::endian::little, "words are taken from bytes as they lie in memory");

using Word = std::uint32_t;
using Words = std::vector<Word>;

constexpr Word DELTA = 0x9E3779B9;
constexpr std::size_t KEY_WORDS = 4;

Words ToWords(std::string_view bytes) {
    Words words((bytes.size() + sizeof(Word) - 1) / sizeof(Word));
    bytes.copy(reinterpret_cast<char*>(words.data()), bytes.size());
    return words;
}

std::string ToBytes(const Words& words, std::size_t count) {
    return {reinterpret_cast<const char*>(words.data()), count};
}

Words ToKey(std::string_view bytes) {
    Words key = ToWords(bytes);
    key.resize(KEY_WORDS);
    return key;
}

/// A single word has no neighbour to be mixed with, and stays as it is.
Word RoundCount(const Words& words) { return words.size() < 2 ? 0 : static_cast<Word>(6 + 52 / words.size()); }

/// What a round adds to word `p`, from its two neighbours in the ring.
Word Mix(const Words& words, std::size_t p, Word round, const Words& key) {
    const Word before = p == 0 ? words.back() : words[p - 1];
    const Word after = p + 1 == words.size() ? words.front() : words[p + 1];
    const Word sum = round * DELTA;
    const Word keyWord = key[(p ^ (sum >> 2)) % KEY_WORDS];
    return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^ ((sum ^ after) + (keyWord ^ before));
}

}  // namespace

std::string Encipher(std::string_view plaintext, std::string_view key) {
    if (!std::in_range<Word>(plaintext.size())) Fail("{} bytes are too many to encipher", plaintext.size());
    Words words = ToWords(plaintext);
    words.push_back(static_cast<Word>(plaintext.size()));
    const Words keyWords = ToKey(key);
    for (Word round = 1; round <= RoundCount(words); ++round) {
        for (std::size_t p = 0; p < words.size(); ++p) words[p] += Mix(words, p, round, keyWords);
    }
    return ToBytes(words, words.size() * sizeof(Word));
}

std::string Decipher(std::string_view ciphertext, std::string_view key) {
    if (ciphertext.empty()) return {};
    Words words = ToWords(ciphertext);
    const Words keyWords = ToKey(key);
    for (Word round = RoundCount(words); round > 0; --round) {
        for (std::size_t p = words.size(); p-- > 0;) words[p] -= Mix(words, p, round, keyWords);
    }
    const std::size_t length = words.back();
    const std::size_t room = (words.size() - 1) * sizeof(Word);
    if (length > room) Fail("the ciphertext claims {} bytes and has room for {}", length, room);
    return ToBytes(words, length);
}

}  // namespace marchland::Xxtea
