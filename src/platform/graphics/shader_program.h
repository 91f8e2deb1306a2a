#pragma once

#include <array>
#include <vector>

#include "platform/graphics/gpu_object.h"
#include "platform/graphics/value_block.h"

namespace marchland {

struct ShaderSource;

/// The blocks in which a draw looks for its values, the strongest first. Any may be none.
struct ValueSources {
    /// Passes over a texture that is gone.
    const ShaderValue* Find(ValueId id) const;

    std::array<const ValueBlock*, 5> blocks;
};

/// One variant of one pass, on the device.
class ShaderProgram {
public:
    /// An Error with the compiler's first complaint, which begins with the line where it names one.
    ShaderProgram(const ShaderSource& source, int pass, unsigned keywords);

    /// Makes it the program that draws, with these values. `target` cannot be sampled, for it is being drawn into.
    void Use(const ValueSources& values, const Texture* target);
    /// Whether two blocks of overrides, either of which may be none, give the program the same uniforms.
    bool SeesAlike(const ValueBlock* a, const ValueBlock* b) const;

private:
    struct Uniform {
        ValueId id;
        int location;
        unsigned type;
        /// Of an array; else 1.
        int count;
        /// For a sampler.
        int unit = -1;
        bool repeats = false;
    };

    void Link(const ShaderSource& source, int pass, unsigned keywords);
    void FindUniforms(const ShaderSource& source);
    void SetNumbers(const Uniform& uniform, std::span<const float> numbers);
    static void SetTexture(const Uniform& uniform, Texture* texture);
    bool IsMatchedBy(const ValueBlock* block, const ValueBlock* other) const;

    GpuObject _program{GpuObject::Kind::Program};
    std::vector<Uniform> _uniforms;
    /// By the index of a value's id.
    std::vector<bool> _isUniform;
    std::vector<float> _padded;
    std::vector<int> _wholeNumbers;
};

}  // namespace marchland
