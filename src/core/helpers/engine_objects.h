#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/navigation/nav_mesh.h"

namespace marchland {
class Animator;
class AudioClip;
class Material;
class TimelinePlayer;
class WebView;
}  // namespace marchland

namespace marchland::FunctionUtil {

/// None, or destroyed.
bool IsNull(const Object* object);

/// The click sound of buttons that have none of their own.
void SetDefaultButtonAudio(AudioClip* clip);

/// Lays a new override over the animator's controller, in which the last clip whose name contains `defaultAction`
/// plays in place of the last whose name contains `entryAction`. Does nothing to an animator without a controller.
void ChangeDefaultAnimationClip(Animator& animator, std::string_view defaultAction, std::string_view entryAction);

/// With a built-in shader, such as "Unlit/Color". An Error when there is none of that path.
Handle<Material> GetNewMatWithShader(const std::string& shaderPath);

/// Adds the callback to an event of the player: type 0 is stopped, 1 played and 2 paused. Other types do nothing.
void SetPlayableDirectorHandler(TimelinePlayer& player, Callback<TimelinePlayer&> callback, int type);

/// Whether a point of the navigation mesh in one of the areas lies within the distance; then the nearest, or zeros.
std::tuple<bool, float, float, float> SampleNavMeshPosition(float x, float y, float z, double maxDistance,
                                                            AreaMask areaMask);

/// Adds a handler that always gives this answer when the view asks whether it may close.
void SetWebViewOnShouldClose(WebView& view, bool mayClose);

}  // namespace marchland::FunctionUtil
