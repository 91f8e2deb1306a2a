/*
 * Asks the GL driver once, on creation, what the device can do, then at each Present phase moves
 * the running frame's record to lastFrame, starts a fresh one and flushes.
 */
#include "platform/graphics/gpu.h"

#include <GLES3/gl3.h>

#include "platform/device/window.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

// GL answers null on an error, which a string must not be built from.
std::string TextOf(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int NumberOf(GLenum name) {
    GLint number = 0;
    glGetIntegerv(name, &number);
    return number;
}

GraphicsInfo AskDevice() {
    constexpr GLenum VIDEO_MEMORY_KILOBYTES = 0x9047;
    // The added space lets the last name match too, since endings are sought with the space that
    // follows them.
    const std::string extensions = TextOf(GL_EXTENSIONS) + " ";
    const auto offers = [&](const char* ending) { return extensions.find(ending) != std::string::npos; };

    GraphicsInfo info;
    info.deviceName = TextOf(GL_RENDERER);
    info.deviceVendor = TextOf(GL_VENDOR);
    info.deviceVersion = TextOf(GL_VERSION);
    if (offers("_gpu_memory_info ")) info.memoryMegabytes = NumberOf(VIDEO_MEMORY_KILOBYTES) / 1024;
    // Version 3.1 becomes 31.
    info.shaderLevel = NumberOf(GL_MAJOR_VERSION) * 10 + NumberOf(GL_MINOR_VERSION);
    info.maxTextureSize = NumberOf(GL_MAX_TEXTURE_SIZE);
    info.maxTextureSlices = NumberOf(GL_MAX_ARRAY_TEXTURE_LAYERS);
    info.renderTargetCount = NumberOf(GL_MAX_DRAW_BUFFERS);
    info.supportsComputeShaders = info.shaderLevel >= 31;
    info.supportsBlockCompression = offers("_texture_compression_s3tc ");
    return info;
}

}  // namespace

Gpu::Gpu() {
    // Comes first, as GL calls need a current context.
    Service<Window>().RequireContext();
    info = AskDevice();
    glDisable(GL_DITHER);
    _frameEnd = Engine::Current().At(FramePhase::Present).Subscribe([this] {
        lastFrame = std::exchange(thisFrame, {});
        glFlush();
    });
}

}  // namespace marchland
