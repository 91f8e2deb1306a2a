#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/event.h"

namespace marchland {

/// The application's own side on the phone, which hosts the engine. A method that fails there throws an Error.
/// The three file methods may be called from any thread, the others from the main thread.
class HostActivity {
public:
    struct Locale {
        /// "zh"
        std::string language;
        /// "zh-Hans-CN"
        std::string tag;
    };

    virtual ~HostActivity() = default;

    virtual std::string invokeSDK(const std::string& event) = 0;
    virtual void invokeSDKOnMainThread(const std::string& event) = 0;
    /// These take a full "jar" path, or one relative to the package's data.
    virtual std::optional<std::string> getAssetsFileBytes(const std::string& path) = 0;
    virtual bool isFileExist(const std::string& path) = 0;
    virtual std::int64_t getAssetsFileSize(const std::string& path) = 0;
    virtual Locale GetLocale() = 0;
};

/// Whether a path lies inside the installed package, where only the host can read.
inline bool IsPackagePath(std::string_view path) { return path.starts_with("jar"); }

/// The way to the host activity, and back from it. A service.
class Host {
public:
    void Attach(std::shared_ptr<HostActivity> activity);
    /// Shared, so that a worker can hold it. An Error while none is attached.
    const std::shared_ptr<HostActivity>& Activity() const;

    /// The host's messages as (name, text), on the main thread in a frame's input phase.
    Event<const std::string&, const std::string&> messages;

private:
    std::shared_ptr<HostActivity> _activity;
};

}  // namespace marchland
