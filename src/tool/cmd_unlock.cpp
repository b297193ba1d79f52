// zep unlock: show who holds a file and remove the lock after a question.
#include <cstdio>
#include <string>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {
namespace {

// Gives kExitOk both when there is no lock and when the lock has been removed. A path that does
// not resolve, an answer other than Yes and a failed removal all end through Fail with kExitError.
// A stale lock and one in use take the same way: the state is shown, but the question is asked in
// either case.
int RunUnlock(const Arguments& args) {
  const std::string path = platform::ResolvePath(platform::ExpandPath(args.Text("DATEI")));
  if (path.empty()) return Fail("Datei " + args.Text("DATEI") + " nicht gefunden");
  const platform::LockInfo lock = platform::InspectLock(path);
  if (lock.State == platform::LockState::None) {
    std::printf("Datei %s ist nicht gesperrt\n", path.c_str());
    return kExitOk;
  }
  // Who holds it, line by line, so that a script can read it too.
  const platform::LockHolder& holder = lock.Holder;
  const std::string state = lock.State == platform::LockState::Stale ? "verwaist" : "in Gebrauch";
  std::printf("Datei: %s\nBenutzer: %s\nRechner: %s\nProzess: %ld\nseit: %s\nZustand: %s\n",
              path.c_str(), platform::AnsiToUtf8(holder.User).c_str(),
              platform::AnsiToUtf8(holder.Host).c_str(), holder.Pid, holder.SinceText().c_str(),
              state.c_str());
  // Standard output is buffered when it goes to a pipe or a file. Without the flush, the holder's
  // lines could appear after the question or after a message of Fail, which goes to standard
  // error.
  std::fflush(stdout);
  // The question's default is No: without --yes the lock stays.
  if (zep::ShowText(
          zep::Format(zep::GetText(zep::Text::UnlockQuestion), path, holder.DescribeInFull()),
          zep::GetText(zep::Text::Attention), platform::Icon::Question,
          platform::Buttons::YesNoDefaultNo) != platform::Answer::Yes) {
    // Refusing counts as an error, so that a script sees from the exit code that the file is still
    // locked.
    return Fail("die Sperre von " + path + " bleibt bestehen (--yes hebt sie auf)");
  }
  if (!platform::RemoveLock(path))
    return Fail("die Sperre von " + path + " kann nicht entfernt werden");
  std::printf("Sperre von %s aufgehoben\n", path.c_str());
  return kExitOk;
}

// The name DATEI must be the one RunUnlock asks for: Arguments::Text gives an empty text for a
// name it does not know, and no error.
const Registrar kUnlock(
    Command("unlock", "zeigt, wer eine Datei gesperrt hält, und hebt die Sperre nach Rückfrage auf")
        .Arg("DATEI")
        .Note("Die Rückfrage wird ohne --yes mit Nein beantwortet: dann bleibt die Sperre.")
        .Note("Nur aufheben, wenn das Programm, das die Datei hält, sicher nicht mehr läuft.")
        .Example("zep unlock VERKAUF.027   nennt, wer den Plan hält, und fragt")
        .Run(RunUnlock));

}  // namespace
}  // namespace tool
