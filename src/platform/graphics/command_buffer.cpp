/*
 * Records drawing steps and runs them later in the same order. Temporary targets are only names
 * while recording; running a Take step fetches the target from the pool and publishes it in the
 * shader globals, and later steps find it by that name. Run() leaves the steps in place, Forget()
 * empties them, and GiveBackAll() returns the targets still held.
 */
#include "platform/graphics/command_buffer.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/material.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"

namespace marchland {

CommandBuffer::Step& CommandBuffer::Append(Action action, TargetId destination) {
    // Grows only when no forgotten step is left to reuse. The reference returned holds until the
    // next Append(), which may move the steps.
    if (_stepCount == _steps.size()) _steps.emplace_back();
    Step& step = _steps[_stepCount++];
    step.action = action;
    step.destination = std::move(destination);
    return step;
}

void CommandBuffer::TakeTemporary(ValueId name, const TargetDescription& description) {
    Append(Action::Take, name).description = description;
}

void CommandBuffer::ReleaseTemporary(ValueId name) { Append(Action::Release, name); }

void CommandBuffer::SetGlobalTexture(ValueId name, TargetId texture) {
    Append(Action::SetGlobal, name).source = std::move(texture);
}

void CommandBuffer::Blit(TargetId source, TargetId destination, Material* material, int pass) {
    // Asked for before the step is appended, so that an Error here leaves no half-filled step
    // behind.
    Shader* shader = material ? &material->RequireShader() : nullptr;
    Step& step = Append(Action::Blit, std::move(destination));
    step.source = std::move(source);
    step.shader = shader;
    step.pass = pass;
    if (material) step.values = material->values;
}

void CommandBuffer::Run() {
    for (std::size_t i = 0; i < _stepCount; ++i) Run(_steps[i]);
}

void CommandBuffer::Run(const Step& step) {
    if (step.action == Action::Blit) {
        // A name or handle may lead to a plain texture, which can be read but not drawn into.
        auto* destination = dynamic_cast<RenderTexture*>(&Resolve(step.destination));
        if (!destination) Fail("a blit can only draw into a render texture");
        return Service<Painter>().Cover(Resolve(step.source), *destination, step.shader.Get(), &step.values, step.pass);
    }
    const ValueId name = std::get<ValueId>(step.destination);
    ValueBlock& globals = Service<ShaderGlobals>().values;
    if (step.action == Action::SetGlobal) return globals.Set(name, &Resolve(step.source));
    // This is all that a Release does. A Take does it too, so that taking a name twice returns the
    // first target instead of holding two under one name.
    GiveBack(name);
    if (step.action == Action::Take) {
        _temporaries.push_back({name, Service<TemporaryTargets>().Take(step.description)});
        globals.Set(name, _temporaries.back().target.Get());
    }
}

void CommandBuffer::Forget() {
    // The step objects stay in the vector, cleared of what they refer to, for Append() to fill
    // again.
    for (; _stepCount > 0; --_stepCount) {
        Step& step = _steps[_stepCount - 1];
        step.source = step.destination = Handle<Texture>();
        step.shader = nullptr;
        step.values.Clear();
    }
}

Texture& CommandBuffer::Resolve(const TargetId& id) const {
    if (const auto* texture = std::get_if<Handle<Texture>>(&id)) return **texture;
    for (const Temporary& temporary : _temporaries) {
        if (temporary.name == std::get<ValueId>(id)) return *temporary.target;
    }
    Fail("no temporary target is named \"{}\"", std::get<ValueId>(id).Name());
}

// The name is passed by value because GiveBackAll() passes one from the very element that is
// erased here. A name that is not held is ignored, so releasing twice does no harm.
void CommandBuffer::GiveBack(ValueId name) {
    const auto found = std::find_if(_temporaries.begin(), _temporaries.end(),
                                    [name](const Temporary& temporary) { return temporary.name == name; });
    if (found == _temporaries.end()) return;
    Service<TemporaryTargets>().GiveBackIfTaken(found->target.Get());
    // Removes whatever is published under the name, even a texture that SetGlobalTexture() put
    // there since.
    Service<ShaderGlobals>().values.Remove(name);
    _temporaries.erase(found);
}

void CommandBuffer::GiveBackAll() {
    while (!_temporaries.empty()) GiveBack(_temporaries.back().name);
}

}  // namespace marchland
