#include "core/helpers/engine_objects.h"

#include "platform/animation/animator.h"
#include "platform/animation/timeline_player.h"
#include "platform/base/service.h"
#include "platform/graphics/material.h"
#include "platform/graphics/shader.h"
#include "platform/media/audio_clip.h"
#include "platform/media/web_view.h"
#include "platform/navigation/nav_surface.h"
#include "platform/ui/stage.h"

namespace marchland::FunctionUtil {
namespace {

AnimationClip* LastClipContaining(const AnimatorController& controller, std::string_view text) {
    AnimationClip* last = nullptr;
    for (AnimationClip* clip : controller.Clips()) {
        if (clip->name.find(text) != std::string::npos) last = clip;
    }
    return last;
}

}  // namespace

bool IsNull(const Object* object) { return !object || object->IsDestroyed(); }

void SetDefaultButtonAudio(AudioClip* clip) { Service<ui::Stage>().defaultClickSound = clip; }

void ChangeDefaultAnimationClip(Animator& animator, std::string_view defaultAction, std::string_view entryAction) {
    const Handle<AnimatorController> controller = animator.Controller();
    if (!controller) return;
    const auto layer = Make<AnimatorOverride>(*controller);
    AnimationClip* replacement = LastClipContaining(*controller, defaultAction);
    const AnimationClip* replaced = LastClipContaining(*controller, entryAction);
    if (replacement && replaced) layer->Replace(replaced->name, *replacement);
    animator.SetController(layer);
}

Handle<Material> GetNewMatWithShader(const std::string& shaderPath) {
    return Make<Material>(BuiltinShader(shaderPath));
}

void SetPlayableDirectorHandler(TimelinePlayer& player, Callback<TimelinePlayer&> callback, int type) {
    const std::array events{&player.stopped, &player.played, &player.paused};
    if (type >= 0 && type < std::ssize(events)) events[type]->Add(std::move(callback));
}

std::tuple<bool, float, float, float> SampleNavMeshPosition(float x, float y, float z, double maxDistance,
                                                            AreaMask areaMask) {
    const auto hit = NavSurface::Sample({x, y, z}, static_cast<float>(maxDistance), areaMask);
    const Vector3 point = hit ? hit->point : Vector3(0);
    return {hit.has_value(), point.x, point.y, point.z};
}

void SetWebViewOnShouldClose(WebView& view, bool mayClose) {
    view.AddCloseHandler([mayClose] { return mayClose; });
}

}  // namespace marchland::FunctionUtil
