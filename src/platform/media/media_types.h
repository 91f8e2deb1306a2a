#pragma once

namespace marchland {

/// Registers the video player, the web view and the audio formats.
void RegisterMediaTypes();

}  // namespace marchland
