/*
 * Checks Gzip and Gunzip against the system's gzip program in both directions, then gives Gunzip
 * joined, cut and altered streams.
 */
#include "platform/base/gzip.h"

#include "support/engine_test.h"
#include "support/noise.h"
#include "support/process.h"

namespace marchland {
namespace {

using testing::HasSubstr;

TEST(Gzip, AgreesWithTheGzipProgramBothWays) {
    const TempFolder folder;
    for (const std::string& bytes :
         {std::string(), std::string("城\0a", 5), Noise(700'000), std::string(1 << 20, 'x')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_TRUE(OutputOf({{"gzip", "-dc", folder.Write("ours.gz", Gzip(bytes))}}) == bytes);
        EXPECT_TRUE(Gunzip(OutputOf({{"gzip", "-c", folder.Write("theirs", bytes)}})) == bytes);
    }
}

TEST(Gzip, ReadsStreamsInARowAndPassesOverPadding) {
    EXPECT_EQ(Gunzip(Gzip("one ") + Gzip("two") + std::string(7, '\0')), "one two");
}

TEST(Gzip, AStreamThatEndsEarlyOrIsDamagedIsAnError) {
    std::string stream = Gzip("the walls held through the winter");
    for (std::size_t size = 0; size < stream.size(); ++size) {
        EXPECT_EQ(FailureOf([&] { Gunzip(stream.substr(0, size)); }), "the gzip stream ends early") << size;
    }
    EXPECT_THAT(FailureOf([] { Gunzip("plain text"); }), HasSubstr("incorrect header check"));
    // A gzip stream ends with four bytes of checksum and four of length. This flips a bit in the
    // checksum, so the data still unpacks and only the final check can fail.
    stream[stream.size() - 8] ^= 1;
    EXPECT_THAT(FailureOf([&] { Gunzip(stream); }), HasSubstr("incorrect data check"));
}

}  // namespace
}  // namespace marchland
