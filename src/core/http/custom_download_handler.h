#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/http/chunk_writer.h"
#include "platform/base/callback.h"
#include "platform/net/body_receiver.h"
#include "platform/net/http_head.h"

namespace marchland {

/// Streams the answer to a ranged request into a file. Whatever happens, the file holds a true beginning of the one on
/// the server, so a later request can go on from its length.
///
/// The chunks are written on a worker, from a few buffers that it hands back: while none is free the transfer pauses,
/// so the main thread never waits for the disk, except when the handler is dropped with chunks still on their way.
/// Main thread only.
class CustomDownloadHandler final : public BodyReceiver {
public:
    static constexpr std::size_t BUFFER_SIZE = 204800;
    /// Enough to ride out the storage's hiccups; each is one more chunk in memory.
    static constexpr std::size_t BUFFER_COUNT = 16;

    /// Opens the file, making it when missing and emptying it when `offset` is 0; an Error when that fails.
    /// Once a chunk is in the file, `progress` hears the bytes in the file and its final size, which is 0 while
    /// unknown. `begun` hears the head of an answer that begins the file anew, once the file is empty and before any
    /// of the answer's chunks is written; `resumed` hears that of a partial answer that goes on from `offset`, before
    /// any of its chunks is written. An Error that either throws ends the transfer.
    CustomDownloadHandler(std::string path, std::int64_t offset, Callback<float, float> progress,
                          Callback<const HttpHead&> begun = {}, Callback<const HttpHead&> resumed = {});

    /// The buffer to fill; an Error once a write failed.
    std::span<char> Buffer() override;
    bool CanTakeChunks(std::size_t count) override;
    /// Starts over when the server sends the whole file. An Error when it sends a piece other than the one asked for.
    void ReceiveHead(const HttpHead& head) override;
    bool ReceiveData(std::string_view chunk) override;
    void ReceiveContentLength(std::int64_t contentLength) override;
    /// An Error when the server's piece stopped short of the file's end.
    void CompleteContent() override;

    /// Reports the chunks that reached the file since the last call. True once every chunk handed on is there, or
    /// failed to get there.
    bool IsWritten();
    /// An Error when a write failed.
    void CheckWrites();

private:
    void Open();
    void ChunkWritten(std::size_t length);

    std::string _path;
    /// What a partial answer says that it carries.
    std::optional<ContentRange> _range;

    std::int64_t _totalLen = 0;
    /// Bytes handed on to the file, and bytes known to be in it.
    std::int64_t _downloadedLen;
    std::int64_t _writtenLen;
    /// Writes the temporary file.
    std::unique_ptr<ChunkWriter> fs;
    Callback<float, float> _progressCallback;
    Callback<const HttpHead&> _begun;
    Callback<const HttpHead&> _resumed;
};

}  // namespace marchland
