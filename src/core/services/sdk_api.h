#pragma once

#include <string>

#include "core/services/singleton.h"
#include "platform/base/callback.h"

namespace marchland {

class HostActivity;

/// The host's word on whether this is a developer's build. A service. Scripts know it as FileUtil.isLocalTest.
struct LocalTestMode {
    int isLocalTest = 0;
};

/// The bridge between the scripts and the host activity. They talk in event texts: {"event": NAME, "params": {...}}.
class SDKApi final : public Singleton<SDKApi> {
public:
    /// An Error when there is no host.
    HostActivity& javaobj() const;

    /// Asks the host for the install version, which is also stored as a preference, and then for local-test mode.
    /// A bad answer is an Error.
    void Initialize();
    int GetInstallVersion() const { return _installVersion; }

    /// Waits for the host's answer.
    std::string InvokeSDK(const std::string& event) const;
    void InvokeSDKOnMainThread(const std::string& event) const;

    /// Replaces the one subscriber to the events for the scripts. None clears it.
    void RegSDKCallback(Callback<const std::string&> callback) { _sdkCallback = std::move(callback); }
    /// With no subscriber the event is dropped.
    void OnSDKCallback(const std::string& event) const { _sdkCallback(event); }

private:
    Callback<const std::string&> _sdkCallback;
    int _installVersion = 0;
};

}  // namespace marchland
