// The HTTP server of zep serve: the listening socket, TLS, the size limits, and its end.
#include "server/web_server.h"

#include <httplib.h>

#include "server/web_app.h"

namespace server {

namespace {

// A request is read within this time, a slow client does not hold a worker longer; a
// connection kept open for further requests is closed after a few idle seconds.
constexpr int kReadTimeoutSeconds = 10;
constexpr int kWriteTimeoutSeconds = 10;
constexpr int kKeepAliveSeconds = 5;
constexpr size_t kKeepAliveRequests = 100;

}  // namespace

TWebServer::TWebServer(TServeOptions options) : options_(std::move(options)) {
  TAppOptions app;
  app.Folder = options_.Folder;
  app.ProgramDirectory = options_.ProgramDirectory;
  app.Secure = !options_.CertFile.empty();
  app.MaxHeaderBytes = options_.MaxHeaderBytes;
  app.Limits = options_.Limits;
  app_ = std::make_unique<TWebApp>(std::move(app));
}

TWebServer::~TWebServer() = default;

bool TWebServer::Bind(std::string& error) {
  if (!app_->Prepare(error)) return false;
  if (!options_.CertFile.empty()) {
    auto tls =
        std::make_unique<httplib::SSLServer>(options_.CertFile.c_str(), options_.KeyFile.c_str());
    if (!tls->is_valid()) {
      error = "Zertifikat " + options_.CertFile + " oder Schlüssel " + options_.KeyFile +
              " kann nicht gelesen werden oder passt nicht zusammen";
      return false;
    }
    http_ = std::move(tls);
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  http_->set_payload_max_length(options_.MaxBodyBytes);
  http_->set_read_timeout(kReadTimeoutSeconds);
  http_->set_write_timeout(kWriteTimeoutSeconds);
  http_->set_keep_alive_timeout(kKeepAliveSeconds);
  http_->set_keep_alive_max_count(kKeepAliveRequests);
  app_->Install(*http_);
  const std::string& host = options_.Address.Host;
  if (options_.Address.Port == 0) {
    port_ = http_->bind_to_any_port(host);
    if (port_ <= 0) {
      error = "an " + host + " ist kein freier Port zu bekommen";
      return false;
    }
  } else {
    if (!http_->bind_to_port(host, options_.Address.Port)) {
      error = "an " + ListenAddressText(options_.Address) +
              " kann nicht gehört werden (belegt, oder die Adresse gehört nicht zu diesem Rechner)";
      return false;
    }
    port_ = options_.Address.Port;
  }
  return true;
}

bool TWebServer::Serve() {
  return http_ && http_->listen_after_bind();
}

void TWebServer::Stop() {
  if (http_) http_->stop();
}

}  // namespace server
