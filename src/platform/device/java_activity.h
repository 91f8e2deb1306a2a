#pragma once

#include <jni.h>

#include "platform/base/event.h"
#include "platform/device/host_activity.h"

namespace marchland {

/// The host activity as an object in a Java machine. It is built where the JNI headers are found.
///
/// The activity's class has the five methods, each with one String parameter, and `getResources()`, from which
/// `getConfiguration().locale` is reached. For its messages it declares
///
///     native void OnSDKCallback(String event);
///     native void SetScrollVal(String value);
///
/// which any Java thread may call. They come out of Host::messages in the next frame's input phase. An exception on the
/// Java side is an Error with its text.
///
/// Make and destroy it on the main thread, one at a time, while the engine and the Java machine run.
class JavaActivity final : public HostActivity {
public:
    /// Keeps a reference of its own to the activity. An Error when the class lacks one of the methods.
    JavaActivity(JavaVM& machine, jobject activity);
    ~JavaActivity() override;

    /// An answer of null is the empty text.
    std::string invokeSDK(const std::string& event) override;
    void invokeSDKOnMainThread(const std::string& event) override;
    std::optional<std::string> getAssetsFileBytes(const std::string& path) override;
    bool isFileExist(const std::string& path) override;
    std::int64_t getAssetsFileSize(const std::string& path) override;
    Locale GetLocale() override;

private:
    JavaVM& _machine;
    jobject _activity = nullptr;
    jmethodID _invokeSDK = nullptr;
    jmethodID _invokeSDKOnMainThread = nullptr;
    jmethodID _getAssetsFileBytes = nullptr;
    jmethodID _isFileExist = nullptr;
    jmethodID _getAssetsFileSize = nullptr;
    Subscription _delivery;
};

}  // namespace marchland
