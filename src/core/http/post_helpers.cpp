#include "core/http/post_helpers.h"

#include "core/http/web_request.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/net/http_form.h"
#include "platform/net/http_transfer.h"

namespace marchland::FunctionUtil {

void RequestByPost(std::string url, const std::vector<std::string>& fields, Callback<const std::string&> success,
                   Callback<const std::string&> failure) {
    if (fields.size() % 2 != 0) Fail("the form's last field, number {}, has no value", fields.size() / 2 + 1);
    HttpForm form;
    for (std::size_t i = 0; i < fields.size(); i += 2) form.AddText(fields[i], fields[i + 1]);
    CWebRequest::RequireInstance().Post(std::move(url), form, std::move(success), std::move(failure));
}

void SendToWeiXin(std::string url, std::string body) {
    HttpTransfer transfer({.url = std::move(url),
                           .method = HttpMethod::Post,
                           .headers = {"Content-Type: application/json"},
                           .body = std::move(body),
                           .timeout = std::chrono::seconds(30)});
    // The address stays out of the message: that of a web hook is its key.
    if (!transfer.BlockUntilAnswered()) Fail("the post failed: {}", transfer.Failure());
    Console::Info("成功");
}

}  // namespace marchland::FunctionUtil
