/*
 * Makes and deletes one OpenGL object of a given kind and keeps the device's totals in step with
 * it. Name() creates the object on first use and counts it, SetBytes() books its memory, and
 * Release() takes both back. The two switches must cover the same kinds, each with its matching
 * call.
 */
#include "platform/graphics/gpu_object.h"

#include <GLES3/gl3.h>

#include "platform/base/service.h"
#include "platform/graphics/gpu.h"

namespace marchland {

unsigned GpuObject::Name() {
    if (_name != 0) return _name;
    RequireGpu();
    ++Service<Gpu>().objectsInUse;
    switch (_kind) {
        case Kind::Buffer:
            glGenBuffers(1, &_name);
            break;
        case Kind::Texture:
            glGenTextures(1, &_name);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &_name);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &_name);
            break;
        case Kind::Program:
            _name = glCreateProgram();
            break;
    }
    return _name;
}

void GpuObject::SetBytes(std::int64_t bytes) {
    // Books the difference, so a later call replaces the earlier size: 100 and then 60 bytes
    // change the total by +100 and -40.
    Service<Gpu>().bytesInUse += bytes - _bytes;
    _bytes = bytes;
}

void GpuObject::Release() {
    // A context that has gone took its objects with it.
    if (_name != 0 && ExistingService<Gpu>()) {
        SetBytes(0);
        --Service<Gpu>().objectsInUse;
        switch (_kind) {
            case Kind::Buffer:
                glDeleteBuffers(1, &_name);
                break;
            case Kind::Texture:
                glDeleteTextures(1, &_name);
                break;
            case Kind::Renderbuffer:
                glDeleteRenderbuffers(1, &_name);
                break;
            case Kind::Framebuffer:
                glDeleteFramebuffers(1, &_name);
                break;
            case Kind::Program:
                glDeleteProgram(_name);
                break;
        }
    }
    // 0 stands for no object, so a second Release() deletes nothing and Name() would make a new
    // one.
    _name = 0;
}

}  // namespace marchland
