// The warning before the employees of a department are changed.
#include "ui/departments/changes_warning_dialog.h"

#include <QLabel>
#include <QStyle>

namespace zep {

TChangesWarningDialog::TChangesWarningDialog(QWidget* parent)
    : THelpDialog(parent, "301", "ACHTUNG!", 0) {
  BeginRow();
  // The picture beside the text has no function; it is a label, so that it
  // takes neither the focus nor a click.
  QLabel* picture = AddLabel(kPicture, "");
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
  picture->setAccessibleName(QStringLiteral("Schalter"));
  picture->setAlignment(Qt::AlignTop);
  QLabel* text = AddLabel(0,
                          "Nach einer Änderung des Mitarbeiterstammes läßt sich der ursprüngliche "
                          "Zustand nur wiederherstellen, wenn Sie Sicherungskopien angelegt "
                          "haben!\n\nFortsetzen?");
  text->setWordWrap(true);
  text->setMinimumWidth(320);
  EndRow();
  AddButtons(platform::ButtonRow::OkCancel);
}

bool ConfirmEmployeeChanges(QWidget* parent) {
  TChangesWarningDialog dialog(parent);
  return dialog.Execute() == platform::kIdOk;
}

}  // namespace zep
