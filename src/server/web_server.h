// The HTTP server of zep serve: the listening socket, TLS, the size limits, and its end.
#pragma once

#include <memory>
#include <string>

#include "server/listen_address.h"
#include "server/login_limiter.h"

namespace httplib {
class Server;
}

namespace server {

class TWebApp;

struct TServeOptions {
  std::string Folder;
  // Where the symbols, colours and user-defined kinds are read from; "" for the program's own.
  std::string ProgramDirectory;
  TListenAddress Address{"127.0.0.1", 8080};
  // With both, the server speaks TLS with this certificate (PEM, the chain after it) and key.
  std::string CertFile;
  std::string KeyFile;
  // The largest body of a request (413 beyond) and the most bytes of its header fields (431).
  size_t MaxBodyBytes = 64 * 1024;
  size_t MaxHeaderBytes = 8 * 1024;
  TLoginLimits Limits;
};

class TWebServer {
 public:
  explicit TWebServer(TServeOptions options);
  ~TWebServer();
  TWebServer(const TWebServer&) = delete;
  TWebServer& operator=(const TWebServer&) = delete;

  // Reads the settings, the certificate and key (when given) and binds the address; false with
  // the reason (UTF-8).
  bool Bind(std::string& error);
  // The port bound, once Bind succeeded (the free port the system chose for port 0).
  int Port() const { return port_; }
  // Answers requests until Stop is called; false when the server could not run.
  bool Serve();
  // Ends Serve: no new connection is taken, requests under way are answered. Safe from any
  // thread, but not from a signal handler.
  void Stop();
  TWebApp& App() { return *app_; }

 private:
  TServeOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<TWebApp> app_;
  int port_ = 0;
};

}  // namespace server
