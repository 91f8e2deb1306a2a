/*
 * Writes a configuration to the server's own folder and runs nginx on it in the foreground.
 * Whether it speaks HTTPS hangs on the certified name alone, which decides the URL scheme, the
 * certificate and the listen line together. Certificate and configuration have to be there before
 * Start, because nginx reads them as it comes up.
 */
#include "support/nginx.h"

#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/files.h"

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

// Takes the place after the port, so its first semicolon ends the listen directive, and the
// template's own semicolon ends the last one here.
constexpr const char* SECURE = "ssl http2; ssl_certificate certificate.pem; ssl_certificate_key key.pem";

// Runs inside the folder, so the files land there under the names that SECURE gives. Without
// "-nodes" the key would need a passphrase.
void MakeCertificate(const std::string& folder, const std::string& name) {
    OutputOf({.words = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-subj", "/CN=Marchland test", "-addext", "subjectAltName=" + name, "-keyout", "key.pem",
                        "-out", "certificate.pem"},
              .folder = folder});
}

}  // namespace

Nginx::Nginx(const Options& options) : WebServer(options.certifiedName.empty() ? "http" : "https") {
    const bool secure = !options.certifiedName.empty();
    if (secure) MakeCertificate(home.Path(), options.certifiedName);
    // The user directive is written only for root, for whom nginx would otherwise take a default
    // user. The option's directives go in as an argument, so their braces are not doubled as the
    // template's are.
    home.Write("nginx.conf",
               fmt::format(fmt::runtime(CONFIGURATION), fmt::arg("user", geteuid() == 0 ? "user root;" : ""),
                           fmt::arg("port", Port()), fmt::arg("secure", secure ? SECURE : ""),
                           fmt::arg("root", root.Path()), fmt::arg("directives", options.directives)));
    // An ordinary user's PATH lacks the folder.
    Start({{"/usr/sbin/nginx", "-p", home.Path(), "-c", "nginx.conf", "-e", "stderr"}}, "nginx");
}

}  // namespace marchland
