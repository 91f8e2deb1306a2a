#include "core/http/custom_download_handler.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace marchland {

CustomDownloadHandler::CustomDownloadHandler(std::string path, std::int64_t offset, Callback<float, float> progress,
                                             Callback<const HttpHead&> begun, Callback<const HttpHead&> resumed)
    : _path(std::move(path)),
      _downloadedLen(offset),
      _writtenLen(offset),
      _progressCallback(std::move(progress)),
      _begun(std::move(begun)),
      _resumed(std::move(resumed)) {
    Open();
}

std::span<char> CustomDownloadHandler::Buffer() {
    const std::span<char> buffer = fs->Buffer();
    if (buffer.empty()) CheckWrites();
    return buffer;
}

bool CustomDownloadHandler::CanTakeChunks(std::size_t count) {
    if (fs->Spares() >= count) return true;
    CheckWrites();
    return false;
}

void CustomDownloadHandler::ReceiveHead(const HttpHead& head) {
    if (head.status == HttpHead::PARTIAL_CONTENT) {
        _range = head.contentRange;
        if (!_range || _range->first != _downloadedLen) {
            Fail("the server's partial answer does not start at byte {}", _downloadedLen);
        }
    } else if (_downloadedLen > 0) {
        _downloadedLen = 0;
        _writtenLen = 0;
        Open();
    }
    if (_downloadedLen == 0) {
        _begun(head);
    } else {
        _resumed(head);
    }
}

bool CustomDownloadHandler::ReceiveData(std::string_view chunk) {
    CheckWrites();
    const auto length = static_cast<std::int64_t>(chunk.size());
    if (_range && _downloadedLen + length > _range->end) Fail("the server sent more than the piece it announced");
    fs->Write(chunk.size(), _downloadedLen);
    _downloadedLen += length;
    return true;
}

void CustomDownloadHandler::ReceiveContentLength(std::int64_t contentLength) {
    _totalLen = contentLength + _downloadedLen;
}

void CustomDownloadHandler::CompleteContent() {
    const std::int64_t fileSize = _range ? _range->fileSize.value_or(_range->end) : _downloadedLen;
    if (_downloadedLen != fileSize) Fail("the server's answer ended at byte {} of {}", _downloadedLen, fileSize);
}

bool CustomDownloadHandler::IsWritten() { return fs->IsIdle(); }

void CustomDownloadHandler::CheckWrites() {
    if (std::string failure = fs->Failure(); !failure.empty()) Fail("{}", failure);
}

void CustomDownloadHandler::Open() {
    // A new writer waits for the old one's chunks, of which there are none before the answer's head.
    fs.reset();
    const int file = open(_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (_downloadedLen == 0 ? O_TRUNC : 0), 0666);
    if (file < 0) Fail("cannot write \"{}\": {}", _path, std::generic_category().message(errno));
    fs = std::make_unique<ChunkWriter>(file, _path, BUFFER_SIZE, BUFFER_COUNT,
                                       [this](std::size_t length) { ChunkWritten(length); });
}

void CustomDownloadHandler::ChunkWritten(std::size_t length) {
    _writtenLen += static_cast<std::int64_t>(length);
    _progressCallback(static_cast<float>(_writtenLen), static_cast<float>(_totalLen));
}

}  // namespace marchland
