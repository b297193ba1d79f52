// The one door to the user: message boxes, input lines, file and font choice, help, dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/log_font.h"

namespace platform {

// YesNoDefaultNo is Yes and No with No as the default button, for a
// question whose Yes would repeat something done already.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class Icon { None, Exclamation, Stop, Question, Information };
enum class Answer { Ok, Cancel, Yes, No };

// Hints that a message box may honour; they do not change its answer.
enum class Modality { Owner, Task };

// What a help request asks the help viewer to show.
enum class HelpCommand { Index, HelpOnHelp, Keyword, Context, Quit };

struct HelpRequest {
  HelpCommand command = HelpCommand::Index;
  int32_t context = 0;
  std::string keyword;  // Windows-1252
};

// The base of every modal dialog. The Qt side derives its dialogs from it;
// a scripted host hands the dialog to the test, which works its controls by id.
class ModalDialog {
 public:
  virtual ~ModalDialog() = default;
  // The dialog resource number or name, for a test to tell dialogs apart.
  virtual std::string DialogName() const = 0;
};

// The colour of the colour dialog that stands for no colour at all.
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

// All texts passed through Host are Windows-1252 bytes, as the model holds them.
// An empty caption means the message box has no caption of its own.
class Host {
 public:
  virtual ~Host() = default;

  virtual Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                            Icon icon, Modality modality = Modality::Owner) = 0;
  // The standard input dialog; empty when the user cancels.
  virtual std::optional<std::string> InputLine(const std::string& caption,
                                               const std::string& prompt, const std::string& text,
                                               int maxLength) = 0;
  // File dialogs; pattern is a wildcard such as "*.ABT". Empty when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& caption,
                                                    const std::string& pattern) = 0;
  // The file-open dialog that also takes the name of a file that does not
  // exist yet, for commands that make the file when it is missing. Hosts
  // without a dialog of their own answer as ChooseOpenFile does.
  virtual std::optional<std::string> ChooseOpenOrNewFile(const std::string& caption,
                                                         const std::string& pattern) {
    return ChooseOpenFile(caption, pattern);
  }
  // The save dialog proposes suggestion and gives back the name with the
  // pattern's ending (see WithSaveEnding).
  virtual std::optional<std::string> ChooseSaveFile(const std::string& caption,
                                                    const std::string& pattern,
                                                    const std::string& suggestion) = 0;
  // The font dialog, starting from font; true and the new font when confirmed.
  virtual bool ChooseFont(LogFont& font) = 0;
  // The font dialog of a printer font, offering every font, and the text
  // colour (0x00BBGGRR). By default it is the font dialog above.
  virtual bool ChoosePrintFont(LogFont& font, uint32_t& colour) {
    (void)colour;
    return ChooseFont(font);
  }
  // The colour dialog, starting from colour (0xRRGGBB, or kNoColour); true
  // and the chosen colour when confirmed, kNoColour when the user chose
  // "Keine Farbe". By default there is no dialog and nothing is chosen.
  virtual bool ChooseColour(const std::string& caption, uint32_t& colour) {
    (void)caption;
    (void)colour;
    return false;
  }
  virtual void Beep() = 0;
  // Shows the hourglass and returns a token for the cursor it replaced.
  virtual int BeginWait() = 0;
  virtual void EndWait(int previous) = 0;
  virtual void ShowHelp(const HelpRequest& request) = 0;
  // Runs a fully set-up dialog modally and returns the id of the button that ended it.
  virtual int RunModal(ModalDialog& dialog) = 0;
};

// The ending a save dialog gives a file for pattern: "pdf" for "*.pdf"; empty
// for a pattern without one ("*.*", "*").
std::string SaveEnding(const std::string& pattern);
// The name a save dialog gives back for what was typed: with the pattern's
// ending appended unless it already ends in it, in any case ("Bericht" and
// "VERKAUF.027" become "Bericht.pdf" and "VERKAUF.027.pdf"; "Bericht.PDF" stays).
std::string WithSaveEnding(const std::string& name, const std::string& pattern);

// The host of the engine context bound on this thread (of the program, where it binds none).
// Until one is installed, a console host answers.
Host& CurrentHost();
// Installs host (not owned) in the bound context and returns the one it replaces; nullptr
// restores the console host.
Host* SetHost(Host* host);

}  // namespace platform
