/*
 * Drives a ChunkWriter over real files, once through a descriptor that takes writes and once
 * through one that refuses them. WriteAll plays the producer: it waits for a free buffer, fills
 * it, hands it over with its length and file offset, and at the end waits until the writer is
 * idle. The tests look at the lengths collected by the callback only after that wait.
 */
#include "core/http/chunk_writer.h"

#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "support/noise.h"
#include "support/temp_folder.h"

namespace marchland {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::size_t BUFFER_SIZE = 1000;

/// Hands `bytes` to the writer in chunks of the given lengths, waiting whenever every buffer is on its way.
void WriteAll(ChunkWriter& writer, std::string_view bytes, const std::vector<std::size_t>& lengths) {
    // The running sum of the lengths, so the chunks lie end to end. The lengths must fit a buffer
    // and add up to no more than `bytes`.
    std::int64_t offset = 0;
    for (const std::size_t length : lengths) {
        std::span<char> buffer;
        while ((buffer = writer.Buffer()).empty()) std::this_thread::yield();
        bytes.substr(offset, length).copy(buffer.data(), length);
        writer.Write(length, offset);
        offset += static_cast<std::int64_t>(length);
    }
    while (!writer.IsIdle()) std::this_thread::yield();
}

TEST(ChunkWriterTest, ChunksLandInOrderThroughBuffersThatGoRound) {
    const TempFolder folder;
    const std::string path = folder / "file";
    const std::string bytes = Noise(60 * BUFFER_SIZE);
    // Short chunks as well as full ones, many more than there are buffers.
    std::vector<std::size_t> lengths;
    for (std::size_t done = 0, i = 0; done < bytes.size(); ++i) {
        // Every third chunk is short, 1, 4, 7 and so on; the others are full, and the last is cut
        // to what remains.
        lengths.push_back(std::min({i % 3 == 0 ? 1 + i : BUFFER_SIZE, BUFFER_SIZE, bytes.size() - done}));
        done += lengths.back();
    }

    std::vector<std::size_t> written;
    {
        ChunkWriter writer(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), path, BUFFER_SIZE, 3,
                           [&](std::size_t length) { written.push_back(length); });
        EXPECT_EQ(writer.Spares(), 2u);
        WriteAll(writer, bytes, lengths);
        EXPECT_EQ(writer.Failure(), "");
        // The same count as before the first chunk: no buffer was lost on the way.
        EXPECT_EQ(writer.Spares(), 2u);
    }
    EXPECT_EQ(written, lengths);
    EXPECT_TRUE(ReadFile(path) == bytes);
}

TEST(ChunkWriterTest, AFailedWriteIsNamedAndNothingAfterItIsWritten) {
    const TempFolder folder;
    const std::string path = folder.Write("file", "");

    std::vector<std::size_t> written;
    // Opened for reading only, the descriptor refuses writes even from root, whom file permissions
    // would not stop.
    ChunkWriter writer(open(path.c_str(), O_RDONLY | O_CLOEXEC), path, BUFFER_SIZE, 2,
                       [&](std::size_t length) { written.push_back(length); });
    // The buffers still come back, so their owner is not left waiting.
    WriteAll(writer, Noise(5 * BUFFER_SIZE), std::vector<std::size_t>(5, BUFFER_SIZE));
    EXPECT_THAT(writer.Failure(), HasSubstr("cannot write \"" + path + "\""));
    EXPECT_THAT(written, IsEmpty());
    EXPECT_EQ(FileSize(path), 0);
}

}  // namespace
}  // namespace marchland
