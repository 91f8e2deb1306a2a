#pragma once

#include <variant>
#include <vector>

#include "platform/graphics/render_texture.h"
#include "platform/graphics/value_block.h"

namespace marchland {

class Material;
class Shader;

/// A texture, or a command buffer's temporary target by its name.
using TargetId = std::variant<Handle<Texture>, ValueId>;

/// Drawing steps to be run later, in order. A blit uses its material's values as they were when it was recorded.
class CommandBuffer {
public:
    /// Takes a target from the pool and publishes it under its name. What is not released goes back by itself when
    /// the camera has finished.
    void TakeTemporary(ValueId name, const TargetDescription& description);
    void ReleaseTemporary(ValueId name);
    void SetGlobalTexture(ValueId name, TargetId texture);
    /// As Graphics::Blit().
    void Blit(TargetId source, TargetId destination, Material* material = nullptr, int pass = 0);

private:
    friend class RenderContext;

    enum class Action { Take, Release, SetGlobal, Blit };
    struct Step {
        Action action = Action::Blit;
        TargetId source;
        /// For all but a blit, a name.
        TargetId destination;
        TargetDescription description;
        Handle<Shader> shader;
        ValueBlock values;
        int pass = 0;
    };
    struct Temporary {
        ValueId name;
        Handle<RenderTexture> target;
    };

    Step& Append(Action action, TargetId destination);
    void Run();
    void Run(const Step& step);
    void Forget();
    Texture& Resolve(const TargetId& id) const;
    void GiveBack(ValueId name);
    void GiveBackAll();

    /// Steps are reused, for the storage of their values: only the first `_stepCount` are recorded.
    std::vector<Step> _steps;
    std::size_t _stepCount = 0;
    std::vector<Temporary> _temporaries;
};

}  // namespace marchland
