#include "platform/device/java_visit.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

/// More than any one visit makes.
constexpr jint LOCAL_REFERENCES = 64;

}  // namespace

std::string FromJavaText(JNIEnv& java, jobject text) {
    if (!text) return {};
    const auto string = static_cast<jstring>(text);
    const jsize length = java.GetStringLength(string);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    java.GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
    return FromUtf16(units);
}

JavaVisit::JavaVisit(JavaVM& machine, const char* purpose) : _machine(machine), _purpose(purpose) {
    void* java = nullptr;
    if (machine.GetEnv(&java, JNI_VERSION_1_6) == JNI_EDETACHED) {
        _attachedHere = machine.AttachCurrentThread(&java, nullptr) == JNI_OK;
    }
    _java = static_cast<JNIEnv*>(java);
    if (!_java) Fail("{}: the Java machine cannot be reached", purpose);
    if (_java->PushLocalFrame(LOCAL_REFERENCES) == JNI_OK) return;
    _java->ExceptionClear();
    Detach();
    Fail("{}: the Java machine is out of memory", purpose);
}

JavaVisit::~JavaVisit() {
    _java->PopLocalFrame(nullptr);
    Detach();
}

void JavaVisit::Check() const {
    if (!_java->ExceptionCheck()) return;
    jthrowable exception = _java->ExceptionOccurred();
    _java->ExceptionClear();
    Fail("{} failed in the host activity: {}", _purpose, Describe(exception));
}

jstring JavaVisit::ToJava(std::string_view text) const {
    const std::u16string units = ToUtf16(text);
    if (!std::in_range<jsize>(units.size())) Fail("{}: the text is too long for Java", _purpose);
    return Checked(_java->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

jmethodID JavaVisit::Method(jobject object, const char* name, const char* signature) const {
    return Checked(_java->GetMethodID(ClassOf(object, name), name, signature));
}

jobject JavaVisit::CallGetter(jobject object, const char* name) const {
    jclass type = ClassOf(object, name);
    jmethodID find = Method(type, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    jobject getter = Checked(_java->CallObjectMethod(type, find, ToJava(name), nullptr));
    return Checked(_java->CallObjectMethod(object, _java->FromReflectedMethod(getter)));
}

jobject JavaVisit::ReadField(jobject object, const char* name) const {
    jclass type = ClassOf(object, name);
    jmethodID find = Method(type, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jobject field = Checked(_java->CallObjectMethod(type, find, ToJava(name)));
    return _java->GetObjectField(object, _java->FromReflectedField(field));
}

jclass JavaVisit::ClassOf(jobject object, const char* wantedMember) const {
    if (!object) Fail("{}: the object that should have \"{}\" is null", _purpose, wantedMember);
    return _java->GetObjectClass(object);
}

std::string JavaVisit::Describe(jthrowable exception) const {
    jmethodID toString = _java->GetMethodID(_java->GetObjectClass(exception), "toString", "()Ljava/lang/String;");
    jobject text = toString ? _java->CallObjectMethod(exception, toString) : nullptr;
    if (!_java->ExceptionCheck()) return FromJava(text);
    _java->ExceptionClear();
    return "an exception that cannot describe itself";
}

void JavaVisit::Detach() const {
    if (_attachedHere) _machine.DetachCurrentThread();
}

}  // namespace marchland
