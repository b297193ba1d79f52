// zep serve: the self-service web server over a shared folder's departments.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/files.h"
#include "server/listen_address.h"
#include "server/serve_config.h"
#include "server/served_folder.h"
#include "server/web_server.h"
#include "tool/tool.h"

namespace tool {
namespace {

// The write end of the pipe through which the signal handler wakes the thread that ends the
// server: a handler may do little more than write(), and stopping the server is not among it.
std::atomic<int> stopPipe{-1};

extern "C" void OnStopSignal(int) {
  const int fd = stopPipe.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
}

// Ends the server at SIGTERM or SIGINT for as long as it lives: the signal's byte in the pipe
// wakes its thread, which stops the server (again and again, until it has stopped, since a stop
// before the server listens would go unheard).
class TStopOnSignal {
 public:
  explicit TStopOnSignal(server::TWebServer& web) {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    stopPipe = fds_[1];
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, &oldTerm_);
    ::sigaction(SIGINT, &action, &oldInt_);
    thread_ = std::thread([this, &web] {
      pollfd wake{fds_[0], POLLIN, 0};
      bool stopping = false;
      while (!done_) {
        if (::poll(&wake, 1, 100) > 0) {
          char byte = 0;
          while (::read(fds_[0], &byte, 1) > 0) {
          }
          if (!stopping) std::fputs("zep serve: Signal empfangen, der Server endet\n", stderr);
          stopping = true;
        }
        if (stopping) web.Stop();
      }
    });
  }
  ~TStopOnSignal() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (fds_[0] < 0) return;
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGINT, &oldInt_, nullptr);
    stopPipe = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  TStopOnSignal(const TStopOnSignal&) = delete;
  TStopOnSignal& operator=(const TStopOnSignal&) = delete;

 private:
  int fds_[2] = {-1, -1};
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// A path of the settings file: one that is not absolute is taken from the file's folder, since
// the service starts in another.
std::string ConfigPath(const std::string& configFile, const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '~') return path;
  return platform::DirectoryPart(platform::ResolvePath(configFile)) + path;
}

int RunServe(const Arguments& args) {
  // The settings file gives what the command line does not; the command line wins.
  server::TServeConfig config;
  if (args.Has("--config")) {
    std::string error;
    if (!server::ReadServeConfig(args.Text("--config"), config, error))
      return Fail("serve: --config: " + error);
    for (std::optional<std::string>* path : {&config.Folder, &config.Cert, &config.Key}) {
      if (*path) *path = ConfigPath(args.Text("--config"), **path);
    }
  }
  auto value = [&](const char* option, const std::optional<std::string>& fromFile) {
    return args.Has(option) ? args.Text(option) : fromFile.value_or(std::string());
  };
  const std::string folderText = value("--folder", config.Folder);
  if (folderText.empty())
    return UsageError("serve: der Ordner fehlt (--folder DIR oder folder = DIR in --config DATEI)");
  const std::string folder = platform::ExpandPath(folderText);
  if (!platform::DirectoryExists(folder))
    return UsageError("serve: --folder \"" + folderText + "\": Verzeichnis nicht gefunden");
  server::TServeOptions options;
  options.Folder = folder;
  // The server's engine reads the settings of the program directory the tool was given.
  options.ProgramDirectory = platform::ProgramDirectory();
  const std::string listen = value("--listen", config.Listen);
  if (!listen.empty()) {
    const std::optional<server::TListenAddress> address = server::ParseListenAddress(listen);
    if (!address) {
      return UsageError("serve: --listen \"" + listen +
                        "\" ist keine Adresse wie 127.0.0.1:8080 oder [::1]:8080");
    }
    options.Address = *address;
  }
  options.CertFile = value("--cert", config.Cert);
  options.KeyFile = value("--key", config.Key);
  if (options.CertFile.empty() != options.KeyFile.empty())
    return UsageError("serve: --cert und --key gehören zusammen");
  const bool insecure = args.Has("--insecure-listen") || config.InsecureListen.value_or(false);
  // Passwords and session cookies would cross the network readable by anyone on the way; plain
  // HTTP is for the machine itself, or behind a reverse proxy that does TLS.
  if (options.CertFile.empty() && !server::IsLoopbackAddress(options.Address.Host) && !insecure) {
    return UsageError("serve: an " + server::ListenAddressText(options.Address) +
                      " nur mit TLS (--cert DATEI --key DATEI); ohne TLS nur mit "
                      "--insecure-listen, wenn ein Reverse-Proxy davor TLS macht");
  }
  server::TWebServer web(options);
  std::string error;
  if (!web.Bind(error)) return Fail("serve: " + error);
  // A client that closes its connection early must not end the server.
  ::signal(SIGPIPE, SIG_IGN);
  TStopOnSignal stopOnSignal(web);
  const server::TServedFolder served(folder);
  std::string departments;
  for (const std::string& name : served.DepartmentNames())
    departments += (departments.empty() ? "" : ", ") + name;
  server::TListenAddress bound = options.Address;
  bound.Port = web.Port();
  std::fprintf(stderr, "zep serve: %s auf %s://%s/ (Abteilungen: %s)\n", served.Directory().c_str(),
               options.CertFile.empty() ? "http" : "https",
               server::ListenAddressText(bound).c_str(),
               departments.empty() ? "keine" : departments.c_str());
  std::fflush(stderr);
  if (!web.Serve()) return Fail("serve: der Server kann nicht laufen");
  std::fputs("zep serve: beendet\n", stderr);
  return kExitOk;
}

const Registrar kServe(
    Command("serve", "bietet die Abteilungen eines Ordners als Webseiten und JSON-API an")
        .Option("--folder", "DIR", "der gemeinsame Ordner mit den Abteilungen (*.ABT)")
        .Option("--config", "DATEI",
                "Einstellungsdatei mit folder, listen, cert, key und insecure-listen "
                "(für den Dienst /etc/zep/serve.ini)")
        .Option("--listen", "ADRESSE", "Adresse und Port, Vorgabe 127.0.0.1:8080")
        .Option("--cert", "DATEI", "Zertifikat (PEM) für HTTPS; mit --key")
        .Option("--key", "DATEI", "privater Schlüssel (PEM) zum Zertifikat")
        .Flag("--insecure-listen",
              "HTTP ohne TLS auch an einer Adresse, die nicht nur dieser Rechner erreicht "
              "(hinter einem Reverse-Proxy mit TLS)")
        .Note("Mitarbeiter melden sich mit einem Web-Zugang an (zep web user add) und sehen")
        .Note("ihren Urlaub, ihre Zahlen, ihre Anträge und wer im Team abwesend ist; ein Antrag")
        .Note("wird wie eine Markierung im Planer geprüft und in der Antragsdatei neben der")
        .Note("Abteilung (NAME.ANT) abgelegt. Genehmiger und Verwaltung entscheiden ihn unter")
        .Note("„Anträge“; die Genehmigung trägt die Tage ein wie zep plan mark.")
        .Note("Der Server ist ein weiterer Rechner am Ordner: er nimmt und achtet dieselben")
        .Note("Sperren. Je Anfrage eine Zeile auf der Standardfehlerausgabe (Zeit, Zugang,")
        .Note("Methode, Pfad, Status, Millisekunden). SIGTERM und SIGINT beenden ihn sauber.")
        .Note("Die API beschreibt /api/v1/openapi.yaml (auch /usr/share/zep/openapi.yaml).")
        .Note("Einrichtung im Büro:")
        .Note("  1. Ein gemeinsamer Ordner, den die Planer und der Benutzer zep schreiben dürfen,")
        .Note("     etwa eine Gruppe urlaub: chgrp -R urlaub /srv/zep; chmod -R g+rwX /srv/zep;")
        .Note("     chmod g+s /srv/zep; usermod -aG urlaub zep.")
        .Note("  2. Ein Zertifikat mit Schlüssel (PEM), den nur zep lesen darf, oder ein")
        .Note("     Reverse-Proxy mit TLS davor (dann listen = 127.0.0.1:8080).")
        .Note("  3. Die Zugänge: zep web user add NAME --department /srv/zep/VERKAUF.ABT")
        .Note("     --employee 3 [--role genehmiger]; das Passwort kommt von der Standardeingabe.")
        .Note("  4. /etc/zep/serve.ini, Zeilen SCHLÜSSEL = WERT (Vorlage:")
        .Note("     /usr/share/doc/zep/examples/serve.ini):")
        .Note("       folder = /srv/zep")
        .Note("       listen = 0.0.0.0:8443")
        .Note("       cert = /etc/zep/zep.pem")
        .Note("       key = /etc/zep/zep.key")
        .Note("  5. Der Dienst ist nicht von selbst an: systemctl enable --now zep-serve;")
        .Note("     sein Protokoll zeigt journalctl -u zep-serve.")
        .Note("Angaben auf der Befehlszeile gehen denen der Datei vor.")
        .Example("zep serve --folder /srv/zep --listen 0.0.0.0:8443 --cert zep.pem --key zep.key")
        .Example("zep serve --config /etc/zep/serve.ini")
        .Run(RunServe));

}  // namespace
}  // namespace tool
