#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/material.h"

namespace marchland {

enum class BlendMode { Off, Alpha, Premultiplied, Add, Multiply };
enum class CullMode { Back, Front, Off };
enum class ShaderStage { Vertex, Fragment };

struct RenderState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    /// By slope, and in steps of the depth buffer.
    Vector2 depthOffset;
};

/// A shader's text, taken apart. Every piece of code begins with a `#line`, so the compiler counts as the asset does.
struct ShaderSource {
    struct Pass {
        RenderState state;
        bool forShadows = false;
        std::string shared;
        std::string vertex;
        std::string fragment;
    };
    struct InstanceValue {
        ValueId id;
        /// 1 or 4 floats, and where they lie among those of an instance.
        int size;
        int offset = 0;
    };

    /// An Error that begins with the line: "line 3: ...".
    static ShaderSource Parse(std::string_view text);

    /// The whole GLSL of a stage. `enabledKeywords` has a bit for each of `keywords`.
    std::string StageText(int pass, ShaderStage stage, unsigned enabledKeywords) const;

    std::string name;
    int queue = Material::OPAQUE_QUEUE;
    std::vector<ValueId> keywords;
    ValueBlock defaults;
    std::vector<ValueId> repeating;
    std::vector<InstanceValue> instanceValues;
    /// How many vectors of four floats they fill.
    int instanceVectors = 0;
    std::string shared;
    std::vector<Pass> passes;
    /// The first pass that is for shadows, else 0.
    int shadowPass = 0;
};

}  // namespace marchland
