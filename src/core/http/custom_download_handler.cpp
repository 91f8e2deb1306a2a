#include "core/http/custom_download_handler.h"

#include <cerrno>
#include <system_error>

#include "platform/base/error.h"

namespace marchland {

CustomDownloadHandler::CustomDownloadHandler(std::string path, std::int64_t offset, Callback<float, float> progress)
    : _path(std::move(path)), _downloadedLen(offset), _progressCallback(std::move(progress)) {
    Open();
}

void CustomDownloadHandler::ReceiveHead(const HttpHead& head) {
    if (head.status == HttpHead::PARTIAL_CONTENT) {
        _range = head.contentRange;
        if (!_range || _range->first != _downloadedLen) {
            Fail("the server's partial answer does not start at byte {}", _downloadedLen);
        }
    } else if (_downloadedLen > 0) {
        _downloadedLen = 0;
        Open();
    }
}

bool CustomDownloadHandler::ReceiveData(std::string_view chunk) {
    const auto length = static_cast<std::int64_t>(chunk.size());
    if (_range && _downloadedLen + length > _range->end) Fail("the server sent more than the piece it announced");
    if (std::fwrite(chunk.data(), 1, chunk.size(), fs.get()) != chunk.size()) FailToWrite();
    _downloadedLen += length;
    _progressCallback(static_cast<float>(_downloadedLen), static_cast<float>(_totalLen));
    return true;
}

void CustomDownloadHandler::ReceiveContentLength(std::int64_t contentLength) {
    _totalLen = contentLength + _downloadedLen;
}

void CustomDownloadHandler::CompleteContent() {
    if (std::fclose(fs.release()) != 0) FailToWrite();
    const std::int64_t fileSize = _range ? _range->fileSize.value_or(_range->end) : _downloadedLen;
    if (_downloadedLen != fileSize) Fail("the server's answer ended at byte {} of {}", _downloadedLen, fileSize);
}

void CustomDownloadHandler::Open() {
    fs.reset(std::fopen(_path.c_str(), _downloadedLen == 0 ? "wbe" : "r+be"));
    // Unbuffered: a chunk that was reported is in the file, and a full disk shows at the write that hit it.
    if (!fs || std::setvbuf(fs.get(), nullptr, _IONBF, 0) != 0) FailToWrite();
    if (fseeko(fs.get(), _downloadedLen, SEEK_SET) != 0) FailToWrite();
}

void CustomDownloadHandler::FailToWrite() const {
    Fail("cannot write \"{}\": {}", _path, std::generic_category().message(errno));
}

}  // namespace marchland
