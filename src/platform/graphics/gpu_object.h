#pragma once

#include <cstdint>

namespace marchland {

/// Owns one object of the graphics device. It is made when its name is first asked for, and the context with it.
class GpuObject {
public:
    enum class Kind { Buffer, Texture, Renderbuffer, Framebuffer, Program };

    explicit GpuObject(Kind kind) : _kind(kind) {}
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;
    ~GpuObject() { Release(); }

    bool Exists() const { return _name != 0; }
    unsigned Name();
    /// Notes how much of the device's memory it takes.
    void SetBytes(std::int64_t bytes);
    void Release();

private:
    Kind _kind;
    unsigned _name = 0;
    std::int64_t _bytes = 0;
};

}  // namespace marchland
