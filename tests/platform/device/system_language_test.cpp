/*
 * Runs locale names through ParseLocale and then LanguageName: what follows a dot or an at sign is
 * dropped, underscores become hyphens, and the script Hans outweighs the region HK, so zh_Hans_HK
 * is ChineseSimplified.
 */
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

namespace marchland {
namespace {

TEST(SystemLanguage, LocalesGiveATagAndAName) {
    const char* const cases[][3] = {
        {"zh_CN.UTF-8", "zh-CN", "ChineseSimplified"},
        {"zh_TW", "zh-TW", "ChineseTraditional"},
        {"zh_Hans_HK", "zh-Hans-HK", "ChineseSimplified"},
        {"de_AT@euro", "de-AT", "German"},
        {"C.UTF-8", "en", "English"},
        {"tlh", "tlh", "Unknown"},
    };
    for (const auto& [name, tag, language] : cases) {
        EXPECT_EQ(ParseLocale(name).tag, tag);
        EXPECT_EQ(LanguageName(ParseLocale(name)), language);
    }
}

}  // namespace
}  // namespace marchland
