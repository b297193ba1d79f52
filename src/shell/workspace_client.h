// The main frame's workspace: the MDI area with the help keys of the empty workspace.
#pragma once

#include <QMdiArea>

namespace zep {

// F1 asks the window with the focus for its own help (um_HelpRequest) and
// shows the help index unless it answers; Shift+F1 turns help mode on; Esc
// in the workspace beeps and ends help mode. Esc that a document window
// leaves unhandled outside help mode is dropped silently.
class TWorkspaceClient : public QMdiArea {
 public:
  explicit TWorkspaceClient(QWidget* parent);

  // The key handling, also for keys the frame passes on.
  bool HandleHelpKey(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zep
