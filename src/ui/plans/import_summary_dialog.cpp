// The summary of an import and its warnings, in a dialog that stays within the screen.
#include "ui/plans/import_summary_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "core/common/messages.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The share of the screen's free area the list may take: the rest is left for the summary
// line, the button row and the window's frame.
constexpr double kListShareOfHeight = 0.6;
constexpr double kListShareOfWidth = 0.8;

}  // namespace

TImportSummaryDialog::TImportSummaryDialog(QWidget* parent, const std::string& caption,
                                           const std::string& summary,
                                           const std::vector<std::string>& warnings)
    : THelpDialog(parent, "ImportSummary", "", 0) {
  setWindowTitle(platform::ToQString(caption));
  // The summary beside the icon of a warning, as the message box of a summary had them.
  BeginRow();
  QLabel* icon = AddLabel(0, "");
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                      .pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);
  icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QLabel* line = AddLabel(kSummary, "");
  line->setWordWrap(true);
  line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SetText(kSummary, summary);
  EndRow();
  QListWidget* list = AddListBox(kWarnings);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::StrongFocus);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (const std::string& warning : warnings) AddItem(kWarnings, warning);
  AddButtons(platform::ButtonRow::Ok);
  FitToScreen();
}

void TImportSummaryDialog::FitToScreen() {
  QListWidget* list = ControlAs<QListWidget>(kWarnings);
  if (!list) return;
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  // The lines as they are, plus the list's frame and room for a scroll bar.
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
  const int frame = 2 * list->frameWidth();
  const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  const int rowHeight = std::max(list->sizeHintForRow(0), metrics.height());
  const int wanted = list->count() * rowHeight + frame;
  const int height = std::min(wanted, static_cast<int>(free.height() * kListShareOfHeight));
  const int width = std::min(widest + frame + bar + 2 * metrics.averageCharWidth(),
                             static_cast<int>(free.width() * kListShareOfWidth));
  // The list starts as tall as its lines or the share of the screen, whichever is less, and
  // grows with the dialog no further than its lines.
  list->setMinimumSize(std::max(width, 200), std::max(height, rowHeight + frame));
  list->setMaximumHeight(std::max(wanted, rowHeight + frame));
  // However the summary line wraps, the whole dialog stays within the free area.
  setMaximumSize(free.size());
}

void ShowImportSummary(QWidget* parent, const std::string& caption, const std::string& summary,
                       const std::vector<std::string>& warnings) {
  if (warnings.empty()) {
    ShowText(summary, caption, platform::Icon::Information);
    return;
  }
  TImportSummaryDialog dialog(parent, caption, summary, warnings);
  dialog.Execute();
}

}  // namespace zep
