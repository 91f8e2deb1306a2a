#include "platform/device/system_language.h"

#include <cstdlib>

#include "platform/base/text.h"

namespace marchland {
namespace {

constexpr std::pair<std::string_view, std::string_view> LANGUAGE_NAMES[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"}};

/// A tag's script comes before its region, and decides.
bool IsTraditionalChinese(std::string_view tag) {
    for (const std::string_view piece : Split(tag, '-')) {
        if (piece == "Hans") return false;
        if (piece == "Hant" || piece == "TW" || piece == "HK" || piece == "MO") return true;
    }
    return false;
}

}  // namespace

HostActivity::Locale ParseLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "en"};
    const std::string tag = ReplaceAll(name, "_", "-");
    return {tag.substr(0, tag.find('-')), tag};
}

HostActivity::Locale SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* name = std::getenv(variable); name && *name) return ParseLocale(name);
    }
    return ParseLocale("C");
}

std::string LanguageName(const HostActivity::Locale& locale) {
    if (locale.language == "zh") return IsTraditionalChinese(locale.tag) ? "ChineseTraditional" : "ChineseSimplified";
    for (const auto& [code, name] : LANGUAGE_NAMES) {
        if (code == locale.language) return std::string(name);
    }
    return "Unknown";
}

}  // namespace marchland
