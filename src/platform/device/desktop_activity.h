#pragma once

#include <mutex>

#include "platform/base/zip.h"
#include "platform/device/host_activity.h"

namespace marchland {

/// The host activity on a desktop. It knows two events, gives the empty answer to any other, and serves the files of a
/// package that is a folder or a zip archive.
class DesktopActivity final : public HostActivity {
public:
    struct Answers {
        int installVersion = 1;
        bool localTest = false;
    };

    /// An archive is opened and indexed here, once. An Error when `package` is neither a folder nor an archive.
    DesktopActivity(const std::string& package, Answers answers);

    /// Where the package's data is: the folder, or "jar:file://<archive>!/assets".
    const std::string& DataPath() const { return _dataPath; }

    std::string invokeSDK(const std::string& event) override;
    void invokeSDKOnMainThread(const std::string& event) override { invokeSDK(event); }
    std::optional<std::string> getAssetsFileBytes(const std::string& path) override;
    bool isFileExist(const std::string& path) override;
    /// An Error for no such file.
    std::int64_t getAssetsFileSize(const std::string& path) override;
    Locale GetLocale() override;

private:
    std::optional<std::size_t> FindEntry(const std::string& path) const;
    std::optional<std::string> FindFile(const std::string& path) const;

    Answers _answers;
    std::string _dataPath;
    /// None when the package is a folder.
    std::optional<ZipReader> _archive;
    std::mutex _reading;
};

}  // namespace marchland
