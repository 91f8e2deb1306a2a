/*
 * Takes the program's instanced draw calls and hands them to the driver unless a flag drops them.
 */
#include "support/driver.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>

namespace {
bool dropDrawCalls = false;
}

// Stands between the program and the driver.
extern "C" void glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei copies) {
    // RTLD_NEXT looks past this definition; a plain lookup could find it again and recurse.
    static const auto driver = reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDPROC>(dlsym(RTLD_NEXT, __func__));
    if (!dropDrawCalls) driver(mode, count, type, indices, copies);
}

namespace marchland {

WithoutDrawCalls::WithoutDrawCalls() { dropDrawCalls = true; }
WithoutDrawCalls::~WithoutDrawCalls() { dropDrawCalls = false; }

}  // namespace marchland
