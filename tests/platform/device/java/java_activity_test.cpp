/*
 * Runs JavaActivity against a real Java machine inside the test process, with the Java class
 * TestActivity on the other side. Connect makes the Java object and wraps it, the tests call
 * through the wrapper, and TearDown asks Java how much is still held. All tests share the one
 * machine, so something left behind by one test would also show in the counts of those after it.
 */
#include "platform/device/java_activity.h"

#include <future>

#include "platform/device/java_visit.h"
#include "support/engine_test.h"
#include "support/locations.h"

// A Java machine never gives its memory back. Java's collector is what finds leaked references here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

JavaVM* StartMachine() {
    // The options only point into these strings, so each needs a name that lives until
    // JNI_CreateJavaVM has returned.
    std::string classPath = "-Djava.class.path=" + BuildPath("tests/java");
    // Has the machine check the arguments and the order of native calls, which it otherwise takes
    // on trust.
    std::string checks = "-Xcheck:jni";
    std::string collector = "-XX:+UseSerialGC";
    JavaVMOption options[] = {{classPath.data()}, {checks.data()}, {collector.data()}};
    JavaVMInitArgs arguments{JNI_VERSION_1_6, std::size(options), options};
    JavaVM* machine = nullptr;
    void* java = nullptr;
    if (JNI_CreateJavaVM(&machine, &java, &arguments) != JNI_OK) Fail("cannot start a Java machine");
    return machine;
}

/// A process can start only one.
JavaVM& Machine() {
    // The first call starts the machine; later calls, from whatever thread, get the same one.
    static JavaVM* const machine = StartMachine();
    return *machine;
}

std::unique_ptr<JavaActivity> Connect(const char* className) {
    const JavaVisit java(Machine(), "making the activity");
    jclass type = java.Checked(java->FindClass(className));
    // The signature "()V" picks the constructor without arguments. The result is a local
    // reference, which JNI allows on this thread only, while one of the tests calls the activity
    // from another.
    jobject activity = java.Checked(java->NewObject(type, java->GetMethodID(type, "<init>", "()V")));
    return std::make_unique<JavaActivity>(Machine(), activity);
}

/// Each test ends by checking that native code holds on to nothing it touched.
class JavaActivityTest : public EngineTest {
protected:
    void TearDown() override {
        // Counted twice: with the activity alive it must be the only thing held, and the reset has
        // to come before the second count for that to fall to 0.
        EXPECT_EQ(CountHeld(), 1) << "only the activity is still needed";
        activity.reset();
        EXPECT_EQ(CountHeld(), 0);
    }

    static int CountHeld() {
        const JavaVisit java(Machine(), "counting");
        jclass type = java->FindClass("TestActivity");
        return java.Checked(java->CallStaticIntMethod(type, java->GetStaticMethodID(type, "countHeld", "()I")));
    }

    // Made anew for each test, as the fixture itself is.
    std::unique_ptr<JavaActivity> activity = Connect("TestActivity");
};

TEST_F(JavaActivityTest, TextsAndBytesCrossUnchanged) {
    // A zero byte and two characters beyond 16 bits, which JNI's own form of UTF-8 writes
    // differently from the standard one. The 4 in the answer counts characters; in UTF-16 units
    // there would be 6.
    const std::string text = "城\0🏰𠮷"s;
    EXPECT_EQ(activity->invokeSDK(text), "4 " + text);
    EXPECT_EQ(activity->invokeSDK("\xFF"), "1 \uFFFD");
    EXPECT_EQ(activity->invokeSDK(""), "");
    EXPECT_EQ(activity->getAssetsFileBytes(text), text);
    EXPECT_EQ(activity->getAssetsFileBytes(""), "");
    // A missing file gives no value, which differs from the empty text of an empty file.
    EXPECT_EQ(activity->getAssetsFileBytes("missing"), std::nullopt);
    EXPECT_TRUE(activity->isFileExist(text));
    EXPECT_FALSE(activity->isFileExist("missing"));
    // Cut to 32 bits this size would be just 6.
    EXPECT_EQ(activity->getAssetsFileSize(text), (1LL << 40) + 6);
    EXPECT_EQ(activity->GetLocale().language, "zh");
    EXPECT_EQ(activity->GetLocale().tag, "zh-Hant-TW");
    // The call comes from a new thread that the Java machine has not seen before.
    EXPECT_EQ(std::async(std::launch::async, [&] { return activity->getAssetsFileBytes(text); }).get(), text);
}

TEST_F(JavaActivityTest, MessagesFromAJavaThreadComeInTheNextFrame) {
    std::vector<std::string> heard;
    Service<Host>().messages.Add(
        [&](const std::string& name, const std::string& text) { heard.push_back(name + " " + text); });
    activity->invokeSDKOnMainThread("登录");
    // The message must not arrive during the call itself; listeners hear it only when frames run.
    EXPECT_THAT(heard, testing::IsEmpty());
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("OnSDKCallback 登录𠮷", "SetScrollVal 0.5"));
}

TEST_F(JavaActivityTest, JavaExceptionsBecomeErrors) {
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"invokeSDK", [&] { activity->invokeSDK("fail"); }},
        {"invokeSDKOnMainThread", [&] { activity->invokeSDKOnMainThread("fail"); }},
        {"getAssetsFileBytes", [&] { activity->getAssetsFileBytes("fail"); }},
        {"isFileExist", [&] { activity->isFileExist("fail"); }},
        {"getAssetsFileSize", [&] { activity->getAssetsFileSize("fail"); }},
    };
    for (const auto& [name, call] : calls) {
        // Each error has to name the method that was called and carry the Java exception with its
        // text undamaged.
        EXPECT_THAT(FailureOf(call), AllOf(HasSubstr(name), HasSubstr("IllegalStateException: 城门 🏰")));
    }
    // java.lang.Object has no such method, so the lack is found when the activity is connected and
    // not at the first call.
    EXPECT_THAT(FailureOf([] { Connect("java/lang/Object"); }), HasSubstr("invokeSDK"));
    EXPECT_THAT(FailureOf([] { JavaActivity(Machine(), nullptr); }), HasSubstr("null"));
    // JNI forbids most calls while an exception is pending, so this ordinary call shows that none
    // was left behind by the failures above.
    EXPECT_EQ(activity->invokeSDK("on"), "2 on");
}

}  // namespace
}  // namespace marchland
