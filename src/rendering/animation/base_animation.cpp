/*
 * Parses the component's own clip text into `dic` at creation. changeAnimation then looks clips up
 * there, has ShowClip display them and reports name and length to the mount data.
 */
#include "rendering/animation/base_animation.h"

#include "platform/assets/asset.h"
#include "platform/base/console.h"
#include "platform/base/within.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "rendering/animation/mount_data.h"

namespace marchland {

void BaseAnimation::Describe(TypeTable<BaseAnimation>& type) {
    type.Name("BaseAnimation")
        .Base<ClipPlayer>()
        .Field<&BaseAnimation::textAsset>("textAsset")
        .Field<&BaseAnimation::mountdata>("mountdata");
}

void BaseAnimation::OnCreate() {
    if (!textAsset) Fail("the BaseAnimation of \"{}\" has no textAsset", GetSceneObject().name);
    Within("the clip text " + textAsset->name, [this] { ReadClips(textAsset->bytes, dic); });
}

void BaseAnimation::changeAnimation(const std::string& animationName, float off, bool needBlend) {
    const auto found = dic.find(animationName);
    if (found == dic.end()) return Console::Info(animationName);
    const animationData& clip = found->second;
    // Taking off the scene time makes the clip begin at `off` at speed 1: at scene time 10 with
    // `off` 0.5 the offset is -9.5, and 10 - 9.5 gives 0.5.
    ShowClip(clip, off - Service<Clock>().SceneTime(), needBlend);
    if (mountdata) mountdata->setNowAnimation(animationName, clip.Length());
}

}  // namespace marchland
