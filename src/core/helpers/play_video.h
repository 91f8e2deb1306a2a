#pragma once

#include <optional>
#include <string>

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/scene/routine.h"

namespace marchland {
class VideoPlayer;
}

namespace marchland::FunctionUtil {

/// Plays "video/<videoName>" of the search roots. Each call adds `complete` to the player's end-reached event and an
/// error line to its failures, and both stay added.
void PlayVideo(const std::optional<std::string>& videoName, VideoPlayer& player, Callback<VideoPlayer&> complete);

/// Prepares the address and then plays it. It gives up when the player fails, is stopped or is destroyed.
Routine DelayPlayVideo(Handle<VideoPlayer> player, std::string urlPath);

}  // namespace marchland::FunctionUtil
