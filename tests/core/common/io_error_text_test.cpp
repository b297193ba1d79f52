// What the user reads when a file operation fails: every error the saving and reading of files
// can meet on a local disk or a network share is told in German, never as a bare number.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/common/messages.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_host.h"

namespace {

// The file layer speaks in DOS error codes, so the errno is translated first and the message
// looked up from the result; a wrong text may come from either step. The message is held in
// Windows-1252 and is turned into UTF-8 here, because the expected texts below are UTF-8 literals.
std::string MessageOfErrno(int err) {
  return platform::AnsiToUtf8(zep::IOErrorMessage(platform::DosErrorFromErrno(err)));
}

TEST(IOErrorMessage, EveryErrorOfSavingAndReadingIsToldInGerman) {
  struct Case {
    int err;
    const char* text;
  };
  // Several errno values expect the same text, for example EACCES, EPERM and EISDIR, so the table
  // fixes the grouping as well as the wording. Moving an errno to another DOS code shows up here
  // even if no text was changed.
  const Case cases[] = {
      {ENOENT, "Datei nicht gefunden"},
      {ENOTDIR, "Pfad nicht gefunden"},
      {EMFILE, "Zuviele Dateien geöffnet"},
      {ENFILE, "Zuviele Dateien geöffnet"},
      {EACCES, "Dateizugriff verweigert"},
      {EPERM, "Dateizugriff verweigert"},
      {EISDIR, "Dateizugriff verweigert"},
      {EBADF, "Dateihandle zerstört"},
      {ENOMEM, "Zuwenig Arbeitsspeicher"},
      {EXDEV, "Kann nur auf dem gleichen Laufwerk umbenennen"},
      {ENOSPC, "Datenträger ist voll"},
      {EDQUOT, "Datenträger ist voll"},
      {EIO, "Fehler beim Lesen"},
      {EROFS, "Datenträger ist schreibgeschützt"},
      {ELOOP, "zu viele symbolische Verweise"},
      {EEXIST, "Datei existiert bereits"},
      {EBUSY,
       "Datei ist in Benutzung (auf diesem oder einem anderen Rechner geöffnet); bitte später "
       "noch einmal versuchen"},
      {ETXTBSY,
       "Datei ist in Benutzung (auf diesem oder einem anderen Rechner geöffnet); bitte später "
       "noch einmal versuchen"},
      {EAGAIN,
       "Datei ist in Benutzung (auf diesem oder einem anderen Rechner geöffnet); bitte später "
       "noch einmal versuchen"},
      {ENAMETOOLONG, "Dateiname oder Pfad zu lang"},
      {EFBIG, "Datei zu groß für das Dateisystem"},
      {EOVERFLOW, "Datei zu groß für das Dateisystem"},
      {ESTALE, "Datei wurde auf dem Netzlaufwerk ersetzt oder gelöscht; bitte neu öffnen"},
      {ENOTCONN, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ECONNRESET, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ECONNABORTED, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ECONNREFUSED, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ENETDOWN, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ENETUNREACH, "Verbindung zum Netzlaufwerk unterbrochen"},
      {EHOSTDOWN, "Verbindung zum Netzlaufwerk unterbrochen"},
      {EHOSTUNREACH, "Verbindung zum Netzlaufwerk unterbrochen"},
      {EREMOTEIO, "Verbindung zum Netzlaufwerk unterbrochen"},
      {ETIMEDOUT, "Das Netzlaufwerk antwortet nicht (Zeitüberschreitung)"},
      {EINTR, "Vorgang wurde unterbrochen"},
      {ECANCELED, "Vorgang wurde unterbrochen"},
      {EINVAL, "Vom Dateisystem abgelehnt (ungültiger Name oder Vorgang)"},
      {EOPNOTSUPP, "Vom Dateisystem nicht unterstützt"},
      {ENOSYS, "Vom Dateisystem nicht unterstützt"},
  };
  for (const Case& c : cases) {
    // Many rows share their text, so only the errno in the trace tells which row failed.
    SCOPED_TRACE(c.err);
    EXPECT_EQ(MessageOfErrno(c.err), c.text);
  }
}

// The codes the file layer makes of its own accord have their texts as well.
TEST(IOErrorMessage, CodesOfTheFileLayerItselfAreToldInGerman) {
  struct Case {
    int code;
    const char* text;
  };
  // These codes go straight to IOErrorMessage without a detour over errno, and none of their texts
  // occurs in the errno table above.
  const Case cases[] = {
      {platform::dos::kSharingViolation,
       "Datei ist auf einem anderen Rechner geöffnet; bitte später noch einmal speichern"},
      {platform::dos::kNotRegularFile, "keine reguläre Datei"},
      {platform::dos::kNoReader, "Niemand liest aus der Pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(platform::AnsiToUtf8(zep::IOErrorMessage(c.code)), c.text);
  }
}

// A save through smbnetfs while another machine reads the plan: the rename meets EEXIST until
// the reader closes it; one that stays open is named in the retry question.
TEST(IOErrorRetry, ASaveOverAFileHeldOpenElsewhereSaysSo) {
  testing_support::ScratchDir dir;
  const std::string plan = dir.Write("VERKAUF.027", "alt");
  int code = platform::dos::kOk;
  // The test does not know which file operation of the save is the rename, so it moves the fault
  // from one position to the next until the save answers with kSharingViolation. The passes before
  // that must not have replaced the file either: had one of them saved "neu", the last check would
  // fail.
  for (long n = 1; n < 20; ++n) {
    platform::SetFileFault(n, EEXIST, 100000);
    code = platform::AtomicWriteFile(plan, "neu");
    // The fault is set outside the save and has to be taken back after each attempt, before the
    // code is looked at and the loop may be left.
    platform::SetFileFault(0, 0);
    if (code == platform::dos::kSharingViolation) break;
  }
  // If no position gave the code, the question below would be about another error, so the test
  // stops here.
  ASSERT_EQ(code, platform::dos::kSharingViolation);
  testing_support::TestHost host;
  // IOErrorRetry asks and returns in one call, so the answer must be waiting before it.
  host.QueueAnswer(platform::Answer::No);
  EXPECT_EQ(zep::IOErrorRetry(code, plan), zep::RetryAnswer::No);
  ASSERT_EQ(host.Messages().size(), 1u);
  // The path is the body of the message and the error is in the caption, followed by the question.
  EXPECT_EQ(host.Messages()[0].text, plan);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].caption),
            "Datei ist auf einem anderen Rechner geöffnet; bitte später noch einmal speichern - "
            "Wiederholen?");
  EXPECT_EQ(dir.Read("VERKAUF.027"), "alt");
}

}  // namespace
