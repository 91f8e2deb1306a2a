#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/graphics/render_texture.h"

namespace marchland {

/// The pool of render textures that are needed for a while. A service. Those that lie idle for long are freed.
class TemporaryTargets {
public:
    TemporaryTargets();

    /// Its content is undefined.
    Handle<RenderTexture> Take(const TargetDescription& description);
    /// An Error for a texture that is not out of this pool.
    void GiveBack(RenderTexture& target);
    /// For a target that a script may have seen, and so destroyed or given back already.
    bool GiveBackIfTaken(RenderTexture* target);
    /// How many are taken, and neither given back nor destroyed.
    int TakenCount() const;

private:
    struct Idle {
        Handle<RenderTexture> target;
        int frames = 0;
    };

    void FreeLongIdle();

    std::vector<Handle<RenderTexture>> _taken;
    std::vector<Idle> _idle;
    Subscription _frameEnd;
};

/// A temporary target that goes back to the pool at the end of the scope.
class ScopedTarget {
public:
    explicit ScopedTarget(const TargetDescription& description);
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;
    ~ScopedTarget();

    RenderTexture& operator*() const { return *_target; }
    RenderTexture* operator->() const { return &*_target; }

private:
    Handle<RenderTexture> _target;
};

}  // namespace marchland
