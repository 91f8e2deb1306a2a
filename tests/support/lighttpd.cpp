#include "support/lighttpd.h"

#include "platform/base/error.h"

namespace marchland {
namespace {

// One process in the foreground, which keeps the user who started it. It names the versions of only those files whose
// type it knows, and would remember a file's state for a second, so that a test's change would not show at once.
constexpr const char* CONFIGURATION = R"(
server.modules = ("mod_accesslog")
server.bind = "127.0.0.1"
server.port = {port}
server.document-root = "{root}"
server.errorlog = "{home}/errors.log"
accesslog.filename = "{home}/requests.log"
accesslog.format = "%m %U %s"
mimetype.assign = ("" => "application/octet-stream")
server.stat-cache-engine = "disable"
)";

}  // namespace

Lighttpd::Lighttpd() : WebServer("http") {
    home.Write("lighttpd.conf", fmt::format(fmt::runtime(CONFIGURATION), fmt::arg("port", Port()),
                                            fmt::arg("root", root.Path()), fmt::arg("home", home.Path())));
    // An ordinary user's PATH lacks the folder.
    Start({{"/usr/sbin/lighttpd", "-D", "-f", home / "lighttpd.conf"}}, "lighttpd");
}

}  // namespace marchland
