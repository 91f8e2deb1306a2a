#pragma once

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace marchland {

/// Has the ffmpeg program encode a video, in the format that the name's ending asks for, and returns its path.
/// It is 66 by 48 and lasts one second, in ten pictures. Its top half is red, then blue from 0.5 s on; its bottom half
/// is black.
std::string MakeVideo(const TempFolder& folder, const std::string& name, const std::vector<std::string>& options = {});

}  // namespace marchland
