#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/callback.h"
#include "platform/net/body_receiver.h"
#include "platform/net/http_head.h"

namespace marchland {

/// Streams the answer to a ranged request into a file. Whatever happens, the file holds a true beginning of the one on
/// the server, so a later request can go on from its length.
class CustomDownloadHandler final : public BodyReceiver {
public:
    static constexpr std::size_t BUFFER_SIZE = 204800;

    /// Opens the file, making it when missing and emptying it when `offset` is 0; an Error when that fails.
    /// After each chunk `progress` hears the bytes in the file and its final size, which is 0 while unknown.
    CustomDownloadHandler(std::string path, std::int64_t offset, Callback<float, float> progress);

    std::span<char> Buffer() override { return _buffer; }
    /// Starts over when the server sends the whole file. An Error when it sends a piece other than the one asked for.
    void ReceiveHead(const HttpHead& head) override;
    bool ReceiveData(std::string_view chunk) override;
    void ReceiveContentLength(std::int64_t contentLength) override;
    /// Closes the file. An Error when the server's piece stopped short of the file's end.
    void CompleteContent() override;

private:
    void Open();
    [[noreturn]] void FailToWrite() const;

    std::string _path;
    std::vector<char> _buffer = std::vector<char>(BUFFER_SIZE);
    /// What a partial answer says that it carries.
    std::optional<ContentRange> _range;

    std::int64_t _totalLen = 0;
    std::int64_t _downloadedLen;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fs{nullptr, std::fclose};
    Callback<float, float> _progressCallback;
};

}  // namespace marchland
