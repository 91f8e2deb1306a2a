#pragma once

#include <string>

namespace marchland::FunctionUtil {

/// The number of the RuntimePlatform.
int GetRuntimePlatform();
/// "mac", "ios" or "android"; "windows" for every other platform.
std::string GetDevice();

/// The name of the system's language: "English", "ChineseSimplified".
std::string GetSystemLanguageString1();
/// On Android the host's language code ("en"), or for Chinese its whole tag ("zh-Hans-CN"), and an Error when the host
/// cannot be reached. Elsewhere the name of the language.
std::string GetSystemLanguageString();
/// Logs the name of the language. The answer is always 1.
int GetSystemLanguage();

}  // namespace marchland::FunctionUtil
