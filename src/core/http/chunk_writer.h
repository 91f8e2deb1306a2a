#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace marchland {

/// Writes a file chunk by chunk on a thread of its own, so that its owner never waits for the disk: a chunk is filled
/// in one of a fixed set of buffers, handed on, and the buffer comes back once its bytes are in the file. The writes
/// are handed on to the storage as they go, so that making the file durable at its end has little left to do.
///
/// Chunks land in the order they were given, each at its own place, and none after one that failed: the file always
/// holds the chunks that were reported written. All but the worker is for the one thread that owns it.
class ChunkWriter {
public:
    /// Takes over the open file, which it closes once the chunks given are written. `written` hears the length of each
    /// chunk that reached the file, in order, from inside the calls below.
    ChunkWriter(int file, std::string path, std::size_t bufferSize, std::size_t bufferCount,
                std::function<void(std::size_t)> written);
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;
    /// Waits for the chunks already given to be written.
    ~ChunkWriter();

    /// The buffer to fill next; empty while all of them are on their way to the file.
    std::span<char> Buffer();
    /// How many buffers could be handed on now with one left to fill after them.
    std::size_t Spares();
    /// Hands on the first `length` bytes of Buffer(), to be written at `offset`.
    void Write(std::size_t length, std::int64_t offset);
    /// Learns what the worker has done.
    void Collect();
    /// True once every chunk given has come back, written or not.
    bool IsIdle();
    /// What made a write fail; empty while none did.
    std::string Failure();

private:
    struct Chunk {
        std::int64_t offset = 0;
        std::size_t length = 0;
    };

    void Work();
    /// False with `_failure` set when the write failed.
    bool WriteChunk(const Chunk& chunk, const char* bytes);
    void HandOnToStorage(const Chunk& chunk);

    const int _file;
    const std::string _path;
    /// Where chunk n is gathered: buffer n modulo their count, so that they go round in order.
    std::span<char> BufferOf(std::uint64_t chunk) const;

    const std::size_t _bufferSize;
    /// The buffers, one after the other.
    const std::unique_ptr<char[]> _memory;
    /// What each buffer holds, by the same place.
    std::vector<Chunk> _chunks;
    /// The owner's view: chunks given, and chunks known to have come back.
    std::uint64_t _given = 0;
    std::uint64_t _back = 0;
    std::function<void(std::size_t)> _written;

    // Shared with the worker, under the lock.
    std::mutex _lock;
    std::condition_variable _wake;
    std::uint64_t _sharedGiven = 0;
    std::uint64_t _sharedBack = 0;
    std::uint64_t _sharedGood = 0;
    std::string _failure;
    bool _ending = false;

    // The worker's own.
    std::int64_t _storedUpTo = -1;

    std::thread _worker;
};

}  // namespace marchland
