/*
 * Passes event texts to the host activity and reads two startup answers from it. Ask builds the
 * request and hands the answer to a reader that turns it into an int. Initialize stores the
 * results, and until then GetInstallVersion gives 0.
 */
#include "core/services/sdk_api.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/device/host_activity.h"
#include "platform/device/preferences.h"

namespace marchland {
namespace {

int ToInteger(const std::string& text) {
    const std::optional<int> number = ParseInt(text);
    if (!number) Fail("expected an integer, got \"{}\"", text);
    return *number;
}

// Takes the version as a number or as text: 12 and "12" both give 12.
int InstallVersionIn(const std::string& answer) {
    const Json info = Json::Parse(answer);
    const Json* version = info.Find("installVersion");
    if (!version) Fail("it has no \"installVersion\"");
    return version->IsText() ? ToInteger(version->AsText()) : version->AsInt();
}

int Ask(const SDKApi& sdk, std::string_view event, int (*read)(const std::string& answer)) {
    // Doubled braces print as single ones: {"event":"getGameInfo","params":{}}. The event is
    // inserted unescaped, so it must hold no quotes or backslashes.
    const std::string answer = sdk.InvokeSDK(fmt::format(R"({{"event":"{}","params":{{}}}})", event));
    // Only the reading is wrapped, so a failure of the call itself is not reported as a bad
    // answer.
    return Within(fmt::format("bad answer from the host to {}", event), [&] { return read(answer); });
}

}  // namespace

HostActivity& SDKApi::javaobj() const { return *Service<Host>().Activity(); }

void SDKApi::Initialize() {
    _installVersion = Ask(*this, "getGameInfo", InstallVersionIn);
    Service<Preferences>().SetInt("InstallVersion", _installVersion);
    Service<LocalTestMode>().isLocalTest = Ask(*this, "getIsLocalTest", ToInteger);
}

std::string SDKApi::InvokeSDK(const std::string& event) const { return javaobj().invokeSDK(event); }

void SDKApi::InvokeSDKOnMainThread(const std::string& event) const { javaobj().invokeSDKOnMainThread(event); }

}  // namespace marchland
