/*
 * Runs SDKApi::Initialize against scripted host answers and checks what is left in the API, the
 * preferences and the local test mode. Every row uses the same singletons, so a row that fails
 * must show the values of the row before it.
 */
#include "core/services/sdk_api.h"

#include "platform/device/host_activity.h"
#include "platform/device/preferences.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::HasSubstr;

/// A host with an answer for each exact event text.
struct AnsweringHost final : HostActivity {
    // An event text that is not in the map makes at() throw, so the requests have to match the
    // keys below character for character.
    std::string invokeSDK(const std::string& event) override { return answers.at(event); }
    void invokeSDKOnMainThread(const std::string&) override {}
    std::optional<std::string> getAssetsFileBytes(const std::string&) override { return {}; }
    bool isFileExist(const std::string&) override { return false; }
    std::int64_t getAssetsFileSize(const std::string&) override { return 0; }
    Locale GetLocale() override { return {}; }

    std::map<std::string, std::string> answers;
};

using SDKApiTest = EngineTest;

TEST_F(SDKApiTest, InitializeStopsAtTheFirstBadAnswer) {
    const auto host = std::make_shared<AnsweringHost>();
    Service<Host>().Attach(host);
    // Each row starts from what the one before left.
    const struct {
        // This is a part of the expected failure text, and "no error" marks the rows in which
        // Initialize succeeds.
        const char *gameInfo, *localTest, *failure;
        int version, mode;
    } cases[] = {
        {R"({"channel":"x","installVersion":12})", "3", "no error", 12, 3},
        {R"({"installVersion":"13"})", "0", "no error", 13, 0},
        {R"({"installVersion":14})", "yes", "getIsLocalTest", 14, 0},
        {R"({"installVersion":1.5})", "1", "getGameInfo", 14, 0},
        {R"({"installVersion":"new"})", "1", "\"new\"", 14, 0},
        {"{}", "1", "installVersion", 14, 0},
        {"[]", "1", "an object", 14, 0},
        {"", "1", "JSON", 14, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.gameInfo);
        host->answers = {{R"({"event":"getGameInfo","params":{}})", row.gameInfo},
                         {R"({"event":"getIsLocalTest","params":{}})", row.localTest}};
        EXPECT_THAT(FailureOf([] { SDKApi::Instance().Initialize(); }), HasSubstr(row.failure));
        // In the third row version 14 is stored although "yes" then fails, so the game info is
        // handled before the local test answer. The rows after it fail on the game info, which
        // leaves the version at 14 and the mode at 0 despite their answer of "1".
        EXPECT_EQ(SDKApi::Instance().GetInstallVersion(), row.version);
        EXPECT_EQ(Preferences().GetInt("InstallVersion"), row.version);
        EXPECT_EQ(Service<LocalTestMode>().isLocalTest, row.mode);
    }
}

}  // namespace
}  // namespace marchland
