#include "core/http/chunk_writer.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

namespace marchland {
namespace {

/// How far the storage may lag behind the writes before the worker waits for it. Beyond that, the pages waiting for
/// it would only grow, and with them the wait of whoever makes the file durable.
constexpr std::int64_t STORAGE_LAG = std::int64_t{8} << 20;

std::string WriteFailure(const std::string& path, int error) {
    return fmt::format("cannot write \"{}\": {}", path, std::generic_category().message(error));
}

}  // namespace

ChunkWriter::ChunkWriter(int file, std::string path, std::size_t bufferSize, std::size_t bufferCount,
                         std::function<void(std::size_t)> written)
    : _file(file),
      _path(std::move(path)),
      _bufferSize(bufferSize),
      // Left as it comes: a buffer costs memory only once it is filled, so a small download takes little.
      _memory(std::make_unique_for_overwrite<char[]>(bufferSize * bufferCount)),
      _chunks(bufferCount),
      _written(std::move(written)),
      _worker([this] { Work(); }) {}

ChunkWriter::~ChunkWriter() {
    {
        const std::scoped_lock hold(_lock);
        _ending = true;
    }
    _wake.notify_one();
    _worker.join();
}

std::span<char> ChunkWriter::Buffer() {
    if (_given >= _back + _chunks.size()) Collect();
    if (_given >= _back + _chunks.size()) return {};
    return BufferOf(_given);
}

std::size_t ChunkWriter::Spares() {
    Collect();
    return _given + 1 < _back + _chunks.size() ? _back + _chunks.size() - _given - 1 : 0;
}

void ChunkWriter::Write(std::size_t length, std::int64_t offset) {
    _chunks[_given % _chunks.size()] = {.offset = offset, .length = length};
    ++_given;
    {
        const std::scoped_lock hold(_lock);
        _sharedGiven = _given;
    }
    _wake.notify_one();
}

bool ChunkWriter::IsIdle() {
    Collect();
    return _back == _given;
}

std::string ChunkWriter::Failure() {
    const std::scoped_lock hold(_lock);
    return _failure;
}

void ChunkWriter::Collect() {
    std::uint64_t back = 0;
    std::uint64_t good = 0;
    {
        const std::scoped_lock hold(_lock);
        back = _sharedBack;
        good = _sharedGood;
    }
    // A buffer that is back may be given again only after its chunk was told of.
    for (; _back < back; ++_back) {
        if (_back < good) _written(_chunks[_back % _chunks.size()].length);
    }
}

std::span<char> ChunkWriter::BufferOf(std::uint64_t chunk) const {
    return {_memory.get() + chunk % _chunks.size() * _bufferSize, _bufferSize};
}

void ChunkWriter::Work() {
    std::unique_lock hold(_lock);
    for (;;) {
        _wake.wait(hold, [&] { return _sharedBack < _sharedGiven || _ending; });
        if (_sharedBack == _sharedGiven) break;
        const std::uint64_t chunk = _sharedBack;
        const bool failedBefore = !_failure.empty();
        hold.unlock();
        const bool good = !failedBefore && WriteChunk(_chunks[chunk % _chunks.size()], BufferOf(chunk).data());
        hold.lock();
        ++_sharedBack;
        if (good) ++_sharedGood;
    }
    hold.unlock();
    close(_file);
}

bool ChunkWriter::WriteChunk(const Chunk& chunk, const char* bytes) {
    for (std::size_t done = 0; done < chunk.length;) {
        const ssize_t wrote = pwrite(_file, bytes + done, chunk.length - done,
                                     static_cast<off_t>(chunk.offset) + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            const std::scoped_lock hold(_lock);
            _failure = WriteFailure(_path, error);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    HandOnToStorage(chunk);
    return true;
}

void ChunkWriter::HandOnToStorage(const Chunk& chunk) {
    // Advice only: where the storage cannot be told, the file is made durable at its end all the same.
    const std::int64_t end = chunk.offset + static_cast<std::int64_t>(chunk.length);
    sync_file_range(_file, chunk.offset, static_cast<off_t>(chunk.length), SYNC_FILE_RANGE_WRITE);
    if (_storedUpTo < 0 || _storedUpTo > chunk.offset) _storedUpTo = chunk.offset;
    if (end - _storedUpTo <= 2 * STORAGE_LAG) return;
    const std::int64_t upTo = end - STORAGE_LAG;
    sync_file_range(_file, _storedUpTo, upTo - _storedUpTo,
                    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    _storedUpTo = upTo;
}

}  // namespace marchland
