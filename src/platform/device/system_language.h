#pragma once

#include <string>
#include <string_view>

#include "platform/device/host_activity.h"

namespace marchland {

/// Reads a locale's name as the environment gives it: "zh_TW.UTF-8". "C" and its like mean English.
HostActivity::Locale ParseLocale(std::string_view name);
/// The locale that the user chose for messages.
HostActivity::Locale SystemLocale();

/// "ChineseSimplified", "English" and so on; "Unknown" for a language that has no name here.
std::string LanguageName(const HostActivity::Locale& locale);
inline std::string SystemLanguageName() { return LanguageName(SystemLocale()); }

}  // namespace marchland
