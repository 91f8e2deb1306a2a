/*
 * Tests how the helpers report the platform, the system language and the time. The platform is set
 * on the Application service and the language through the LC_ALL variable, so one machine can play
 * several devices.
 */
#include "core/helpers/platform_info.h"

#include <cstdlib>
#include <ctime>

#include "core/services/time_stamp.h"
#include "platform/device/application.h"
#include "platform/device/desktop_activity.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using PlatformInfoTest = EngineTest;

TEST_F(PlatformInfoTest, NamesTheDeviceByThePlatformNumber) {
    // A number that is not known, such as 99, gives "windows".
    const std::pair<int, const char*> cases[] = {
        {0, "mac"}, {8, "ios"}, {11, "android"}, {7, "windows"}, {99, "windows"}};
    for (const auto& [number, device] : cases) {
        Service<Application>().platform = static_cast<RuntimePlatform>(number);
        EXPECT_EQ(FunctionUtil::GetRuntimePlatform(), number);
        EXPECT_EQ(FunctionUtil::GetDevice(), device);
    }
}

TEST_F(PlatformInfoTest, OnAndroidTheLanguageIsTheHostsAndElsewhereItsName) {
    // No host is attached yet, so the call has to fail.
    EXPECT_NE(FailureOf(FunctionUtil::GetSystemLanguageString), "no error");
    Service<Host>().Attach(std::make_shared<DesktopActivity>(folder.Path(), DesktopActivity::Answers()));
    const std::array<const char*, 3> cases[] = {{"fr_CA.UTF-8", "fr", "French"},
                                                {"zh_TW.UTF-8", "zh-TW", "ChineseTraditional"}};
    for (const auto& [locale, onAndroid, name] : cases) {
        setenv("LC_ALL", locale, 1);
        Service<Application>().platform = RuntimePlatform::Android;
        EXPECT_EQ(FunctionUtil::GetSystemLanguageString(), onAndroid);
        Service<Application>().platform = RuntimePlatform::IPhone;
        EXPECT_EQ(FunctionUtil::GetSystemLanguageString(), name);
    }
    // Runs with the last locale and platform of the loop. Its log line is the sole one, so the
    // calls that return the language as text log nothing.
    EXPECT_EQ(FunctionUtil::GetSystemLanguage(), 1);
    EXPECT_THAT(console.Lines(LogType::Info),
                testing::ElementsAre(testing::EndsWith(" ----------systemLanguage----------ChineseTraditional")));
    // The environment belongs to the whole process and would otherwise carry the locale into later
    // tests.
    unsetenv("LC_ALL");
}

TEST_F(PlatformInfoTest, TheTimeStampCountsMillisecondsSince1970) {
    // Milliseconds are divided down to seconds, with a minute of tolerance between the two clocks.
    EXPECT_NEAR(FunctionUtil::GetTimeStamp() / 1000, static_cast<double>(std::time(nullptr)), 60);
}

}  // namespace
}  // namespace marchland
