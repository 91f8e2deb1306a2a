#pragma once

#include <string>
#include <vector>

#include "platform/base/callback.h"

namespace marchland::FunctionUtil {

/// Posts a form, given as name, value, name, value and so on, through CWebRequest. An odd count is an Error, and
/// nothing is sent.
void RequestByPost(std::string url, const std::vector<std::string>& fields, Callback<const std::string&> success,
                   Callback<const std::string&> failure);

/// Posts JSON and holds up the frame until the server answers; the answer's body is not read. An Error when the request
/// fails, or after half a minute without an answer.
void SendToWeiXin(std::string url, std::string body);

}  // namespace marchland::FunctionUtil
