#pragma once

#include <string>
#include <string_view>

#include <jni.h>

namespace marchland {

/// Java texts are UTF-16. JNI's own narrow form is not UTF-8 beyond U+FFFF, so it is not used. Null is the empty text.
std::string FromJavaText(JNIEnv& java, jobject text);

/// A stay of the calling thread in a Java machine. The local references made during it end with it, and a thread that
/// was not attached before is not attached after. A Java exception becomes an Error that begins with the purpose.
class JavaVisit {
public:
    JavaVisit(JavaVM& machine, const char* purpose);
    JavaVisit(const JavaVisit&) = delete;
    JavaVisit& operator=(const JavaVisit&) = delete;
    ~JavaVisit();

    JNIEnv* operator->() const { return _java; }

    /// Throws if the last call left an exception.
    void Check() const;
    template <class T>
    T Checked(T result) const {
        Check();
        return result;
    }

    jstring ToJava(std::string_view text) const;
    std::string FromJava(jobject text) const { return FromJavaText(*_java, text); }

    jmethodID Method(jobject object, const char* name, const char* signature) const;
    /// These find a public member by its name alone, so that its class need not be named. It must hold an object.
    jobject CallGetter(jobject object, const char* name) const;
    jobject ReadField(jobject object, const char* name) const;

private:
    jclass ClassOf(jobject object, const char* wantedMember) const;
    std::string Describe(jthrowable exception) const;
    void Detach() const;

    JavaVM& _machine;
    const char* _purpose;
    JNIEnv* _java = nullptr;
    bool _attachedHere = false;
};

}  // namespace marchland
