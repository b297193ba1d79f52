// The installer's one door to the user while it shows windows: message boxes, modal dialogs,
// the beep, the wait cursor and opening a document. The program uses QtSetupHost; tests put
// in a scripted host that answers from a queue and sets a dialog's controls by their ids.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace setup {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Stop, Exclamation, Question, Information };
enum class MessageAnswer { Ok, Yes, No };

class SetupHost {
 public:
  virtual ~SetupHost() = default;
  // A Yes/No box has No as its default button, so Enter never replaces anything by accident.
  virtual MessageAnswer MessageBox(const QString& text, const QString& caption,
                                   MessageButtons buttons, MessageIcon icon) = 0;
  // Runs a dialog that is fully set up and returns the id of the button that closed it
  // (1 for OK, 2 for cancel).
  virtual int RunModal(QDialog& dialog) = 0;
  virtual void Beep() = 0;
  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;
  // Opens a document with the desktop's default program for its kind; false when the desktop
  // has none.
  virtual bool OpenDocument(const QString& path) = 0;
};

// The host of the program: Qt's message boxes and dialogs over the installer's window.
class QtSetupHost : public SetupHost {
 public:
  explicit QtSetupHost(QWidget* owner) : owner_(owner) {}
  MessageAnswer MessageBox(const QString& text, const QString& caption, MessageButtons buttons,
                           MessageIcon icon) override;
  int RunModal(QDialog& dialog) override;
  void Beep() override;
  void BeginWait() override;
  void EndWait() override;
  bool OpenDocument(const QString& path) override;

 private:
  QWidget* owner_;
};

// Opens a document with the desktop's opener (xdg-open), detached, its standard input, output
// and error going nowhere; false when it could not be started.
bool OpenDetached(const QString& path);

}  // namespace setup
