#pragma once

#include <string>

#include "platform/base/callback.h"
#include "platform/scene/routine.h"

namespace marchland {

/// Where a download lands: the folder followed directly by what comes after the address's last "/".
/// An Error when that is no plain file name.
std::string DownloadTarget(const std::string& url, const std::string& folder);

/// Downloads into "<target>.temp", with `resume` going on from what that holds, and then puts the file in the place of
/// `target` in one step. A failure is thrown, and leaves the old target and the good bytes of the temporary file.
/// So is a second download to a target that one is still on its way to. With `resume`, a whole download that a stop
/// kept from its place is put there without a request, and a rest that the server sends of another version than the
/// one the temporary file began with is refused: the file is fetched again from its first byte. Once the file has its
/// name the download is done: a step after that which fails, such as making the name durable, is a console warning
/// that gives its cause.
///
/// `progress` hears of every chunk, in the frame after it was written; its own failure does not end the download.
Routine DownloadResumably(std::string url, std::string target, bool resume, Callback<float, float> progress);

}  // namespace marchland
