#include "core/helpers/platform_info.h"

#include "core/services/game_logger.h"
#include "platform/base/service.h"
#include "platform/device/application.h"
#include "platform/device/host_activity.h"
#include "platform/device/system_language.h"

namespace marchland::FunctionUtil {

int GetRuntimePlatform() { return static_cast<int>(Service<Application>().platform); }

std::string GetDevice() {
    switch (Service<Application>().platform) {
        case RuntimePlatform::MacEditor:
            return "mac";
        case RuntimePlatform::IPhone:
            return "ios";
        case RuntimePlatform::Android:
            return "android";
        default:
            return "windows";
    }
}

std::string GetSystemLanguageString1() { return SystemLanguageName(); }

std::string GetSystemLanguageString() {
    if (Service<Application>().platform != RuntimePlatform::Android) return GetSystemLanguageString1();
    const HostActivity::Locale locale = Service<Host>().Activity()->GetLocale();
    return locale.language == "zh" ? locale.tag : locale.language;
}

int GetSystemLanguage() {
    GameLogger::Log("----------systemLanguage----------" + GetSystemLanguageString1());
    return 1;
}

}  // namespace marchland::FunctionUtil
