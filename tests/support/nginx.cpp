#include "support/nginx.h"

#include <thread>

#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

// Paths are relative to the server's own folder. One process, which keeps the user who started it.
constexpr const char* CONFIGURATION = R"(
daemon off;
master_process off;
pid nginx.pid;
{user}
events {{}}
http {{
    log_format brief '$request_method $request_uri $status';
    access_log requests.log brief;
    client_body_temp_path temp;
    fastcgi_temp_path temp;
    proxy_temp_path temp;
    scgi_temp_path temp;
    uwsgi_temp_path temp;
    client_max_body_size 0;
    sendfile on;
    server {{
        listen 127.0.0.1:{port} {secure};
        root "{root}";
        dav_methods PUT;
        {directives}
    }}
}})";

constexpr const char* SECURE = "ssl http2; ssl_certificate certificate.pem; ssl_certificate_key key.pem";

void MakeCertificate(const std::string& folder, const std::string& name) {
    OutputOf({.words = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-subj", "/CN=Marchland test", "-addext", "subjectAltName=" + name, "-keyout", "key.pem",
                        "-out", "certificate.pem"},
              .folder = folder});
}

}  // namespace

Nginx::Nginx(const Options& options) {
    const bool secure = !options.certifiedName.empty();
    _base = fmt::format("{}://127.0.0.1:{}/", secure ? "https" : "http", _socket.Port());
    if (secure) MakeCertificate(_home.Path(), options.certifiedName);
    _home.Write("nginx.conf",
                fmt::format(fmt::runtime(CONFIGURATION), fmt::arg("user", geteuid() == 0 ? "user root;" : ""),
                            fmt::arg("port", _socket.Port()), fmt::arg("secure", secure ? SECURE : ""),
                            fmt::arg("root", root.Path()), fmt::arg("directives", options.directives)));

    // An ordinary user's PATH lacks the folder.
    _process.emplace(Command{{"/usr/sbin/nginx", "-p", _home.Path(), "-c", "nginx.conf", "-e", "stderr"}});
    while (!_socket.IsListenedOn()) {
        if (!_process->IsRunning()) Fail("nginx did not start: {}", _process->Errors());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<std::string> Nginx::Stop() {
    _process->Kill(SIGTERM);
    const std::string log = ReadFile(_home / "requests.log");
    std::vector<std::string> requests;
    for (const std::string_view line : Split(log, '\n')) {
        if (!line.empty()) requests.emplace_back(line);
    }
    return requests;
}

}  // namespace marchland
