#include "platform/device/java_activity.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/service.h"
#include "platform/device/java_visit.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

/// The messages on their way to the main thread. Those that come while it is shut are dropped.
class Inbox {
public:
    using Messages = std::vector<std::pair<std::string, std::string>>;

    /// Java may call the native methods before, during and after any engine, so this one cannot be a service.
    static Inbox& OfProcess() {
        static Inbox* const inbox = new Inbox();
        return *inbox;
    }

    void SetOpen(bool open) {
        const std::lock_guard lock(_mutex);
        _open = open;
        _messages.clear();
    }
    void Post(const char* name, std::string text) {
        const std::lock_guard lock(_mutex);
        if (_open) _messages.emplace_back(name, std::move(text));
    }
    Messages TakeAll() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_messages, {});
    }

private:
    std::mutex _mutex;
    Messages _messages;
    bool _open = false;
};

constexpr char SDK_CALLBACK[] = "OnSDKCallback";
constexpr char SCROLL_VALUE[] = "SetScrollVal";

template <const char* NAME>
void JNICALL Receive(JNIEnv* java, jobject, jstring text) {
    // No exception may unwind through Java's frames.
    Guarded([&] { Inbox::OfProcess().Post(NAME, FromJavaText(*java, text)); });
}

template <const char* NAME>
void RegisterMessage(const JavaVisit& java, jobject activity) {
    const JNINativeMethod method{const_cast<char*>(NAME), const_cast<char*>("(Ljava/lang/String;)V"),
                                 reinterpret_cast<void*>(Receive<NAME>)};
    java->RegisterNatives(java->GetObjectClass(activity), &method, 1);
    java.Check();
}

void DeliverMessages() {
    for (const auto& [name, text] : Inbox::OfProcess().TakeAll()) Service<Host>().messages.Emit(name, text);
}

}  // namespace

JavaActivity::JavaActivity(JavaVM& machine, jobject activity)
    : _machine(machine), _delivery(Engine::Current().At(FramePhase::Input).Subscribe(DeliverMessages)) {
    const JavaVisit java(machine, "connecting");
    _invokeSDK = java.Method(activity, "invokeSDK", "(Ljava/lang/String;)Ljava/lang/String;");
    _invokeSDKOnMainThread = java.Method(activity, "invokeSDKOnMainThread", "(Ljava/lang/String;)V");
    _getAssetsFileBytes = java.Method(activity, "getAssetsFileBytes", "(Ljava/lang/String;)[B");
    _isFileExist = java.Method(activity, "isFileExist", "(Ljava/lang/String;)Z");
    _getAssetsFileSize = java.Method(activity, "getAssetsFileSize", "(Ljava/lang/String;)J");
    RegisterMessage<SDK_CALLBACK>(java, activity);
    RegisterMessage<SCROLL_VALUE>(java, activity);
    _activity = java.Checked(java->NewGlobalRef(activity));
    Inbox::OfProcess().SetOpen(true);
}

JavaActivity::~JavaActivity() {
    Inbox::OfProcess().SetOpen(false);
    Guarded([this] { JavaVisit(_machine, "disconnecting")->DeleteGlobalRef(_activity); });
}

std::string JavaActivity::invokeSDK(const std::string& event) {
    const JavaVisit java(_machine, "invokeSDK");
    return java.FromJava(java.Checked(java->CallObjectMethod(_activity, _invokeSDK, java.ToJava(event))));
}

void JavaActivity::invokeSDKOnMainThread(const std::string& event) {
    const JavaVisit java(_machine, "invokeSDKOnMainThread");
    java->CallVoidMethod(_activity, _invokeSDKOnMainThread, java.ToJava(event));
    java.Check();
}

std::optional<std::string> JavaActivity::getAssetsFileBytes(const std::string& path) {
    const JavaVisit java(_machine, "getAssetsFileBytes");
    const auto array = static_cast<jbyteArray>(
        java.Checked(java->CallObjectMethod(_activity, _getAssetsFileBytes, java.ToJava(path))));
    if (!array) return std::nullopt;
    const jsize length = java->GetArrayLength(array);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    java->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

bool JavaActivity::isFileExist(const std::string& path) {
    const JavaVisit java(_machine, "isFileExist");
    return java.Checked(java->CallBooleanMethod(_activity, _isFileExist, java.ToJava(path))) == JNI_TRUE;
}

std::int64_t JavaActivity::getAssetsFileSize(const std::string& path) {
    const JavaVisit java(_machine, "getAssetsFileSize");
    return java.Checked(java->CallLongMethod(_activity, _getAssetsFileSize, java.ToJava(path)));
}

HostActivity::Locale JavaActivity::GetLocale() {
    const JavaVisit java(_machine, "reading the locale");
    jobject configuration = java.CallGetter(java.CallGetter(_activity, "getResources"), "getConfiguration");
    jobject locale = java.ReadField(configuration, "locale");
    return {java.FromJava(java.CallGetter(locale, "getLanguage")),
            java.FromJava(java.CallGetter(locale, "toLanguageTag"))};
}

}  // namespace marchland
