// The department dialog.
#include "ui/departments/department_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/departments/display_settings.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/departments/changes_warning_dialog.h"
#include "ui/departments/department_commands.h"
#include "ui/departments/department_windows.h"
#include "ui/departments/employee_dialog.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

constexpr int kHelpContext = 71;
constexpr int kNumberRole = Qt::UserRole;
constexpr int kLeaveDaysRole = Qt::UserRole + 1;

// The widths of the number and leave-day columns at the right of a line.
struct Columns {
  int number;
  int leaveDays;
};

Columns ColumnWidths(const QFontMetrics& fm) {
  return {fm.horizontalAdvance(QStringLiteral("Nummer")) + fm.averageCharWidth() * 3,
          fm.horizontalAdvance(QStringLiteral("Urlaubstage")) + fm.averageCharWidth() * 2};
}

// Paints an employee line in three columns: the name, its number and its
// leave days, the figures right-aligned.
class EmployeeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const Columns c = ColumnWidths(option.fontMetrics);
    const QRect r = option.rect;
    const int pad = option.fontMetrics.averageCharWidth();
    // The line is drawn whole (its selection covers all columns), with the
    // name cut so that it ends before the figures.
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    const int nameWidth = std::max(0, r.width() - c.number - c.leaveDays - 2 * pad);
    line.text = line.fontMetrics.elidedText(line.text, Qt::ElideRight, nameWidth);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &line, painter, widget);
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect number(r.right() - c.leaveDays - c.number, r.top(), c.number - pad, r.height());
    const QRect days(r.right() - c.leaveDays, r.top(), c.leaveDays - pad, r.height());
    painter->drawText(number, Qt::AlignRight | Qt::AlignVCenter,
                      index.data(kNumberRole).toString());
    painter->drawText(days, Qt::AlignRight | Qt::AlignVCenter,
                      index.data(kLeaveDaysRole).toString());
    painter->restore();
  }
};

// The headings above the columns of the list.
class EmployeeListHeader : public QWidget {
 public:
  explicit EmployeeListHeader(QListWidget* list) : QWidget(list->parentWidget()), list_(list) {
    setFixedHeight(fontMetrics().height() + 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    const Columns c = ColumnWidths(fm);
    // The viewport of the list, in this widget's coordinates.
    const QRect view(list_->viewport()->mapTo(list_, QPoint(0, 0)).x(), 0,
                     list_->viewport()->width(), height());
    const int pad = fm.averageCharWidth();
    // The name heading starts where the list's item views start their text.
    const int margin =
        list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    p.drawText(QRect(view.left() + margin, 0, view.width(), height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Name"));
    p.drawText(QRect(view.right() - c.leaveDays - c.number, 0, c.number - pad, height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Nummer"));
    p.drawText(QRect(view.right() - c.leaveDays, 0, c.leaveDays - pad, height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Urlaubstage"));
  }

 private:
  QListWidget* list_;
};

}  // namespace

TDepartmentDialog::TDepartmentDialog(QWidget* parent, DepartmentEditRun& run)
    : THelpDialog(parent, "300", "Abteilung", kHelpContext), run_(run) {
  QGroupBox* frame = BeginGroup(0, "Na&me:");
  QLineEdit* search = AddLabelledEdit(0, "&Suchen:", kSearch, 255);
  search->setClearButtonEnabled(true);
  search->setPlaceholderText(QStringLiteral("Name oder Nummer"));
  search->installEventFilter(this);
  // The headings go above the list once it exists.
  QListWidget* list = AddListBox(kEmployees);
  auto* header = new EmployeeListHeader(list);
  if (auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) {
    box->insertWidget(box->indexOf(list), header);
  }
  list->setItemDelegate(new EmployeeLineDelegate(list));
  list->setMinimumSize(460, 260);
  // The frame's mnemonic leads to the list, also after the search field was used.
  SetFrameTarget(frame, list);
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { ChangeEmployee(); });
  BeginRow();
  AddButton(kNew, "&Neu");
  AddButton(kDelete, "&Entf.");
  AddButton(kChange, "Än&dern");
  AddStretch();
  EndRow();
  EndGroup();
  AddButtons(platform::ButtonRow::OkCancelHelp);

  for (size_t k = 0; k < run_.Department().Employees.size(); ++k) AddLine(k);
  if (ItemCount(kEmployees) > 0) SetSelection(kEmployees, 0);
  UpdateButtons();
  list->setFocus();
}

QListWidget* TDepartmentDialog::List() const {
  return ControlAs<QListWidget>(kEmployees);
}

bool TDepartmentDialog::IsShown(int id) const {
  QWidget* w = Control(id);
  return w && !w->isHidden();
}

void TDepartmentDialog::AddLine(size_t k) {
  AddItem(kEmployees, std::string());
  ShowLine(k);
}

void TDepartmentDialog::ShowLine(size_t k) {
  const TEmployee& e = run_.Department().Employees.at(k);
  SetItemText(kEmployees, static_cast<int>(k), DisplayName(e));
  if (QListWidgetItem* item = List()->item(static_cast<int>(k))) {
    item->setData(kNumberRole, QString::number(e.Number));
    item->setData(kLeaveDaysRole, QString::number(e.LeaveDays));
  }
}

void TDepartmentDialog::UpdateButtons() {
  const bool any = !run_.Department().Employees.empty();
  // Without employees Neu is what is left to do; it takes the focus from
  // the buttons that go.
  ShowControl(kChange, any, kNew);
  ShowControl(kDelete, any, kNew);
}

void TDepartmentDialog::NewEmployee() {
  const std::optional<size_t> k = run_.AddEmployee();
  if (!k) return;
  AddLine(*k);
  SetSelection(kEmployees, static_cast<int>(*k));
  UpdateButtons();
  // The new employee stays whether its dialog ends with O&k or not.
  EditEmployee(*k);
  if (!run_.AppendToPlanFiles(*k)) {
    delete List()->takeItem(static_cast<int>(*k));
    SetSelection(kEmployees, ItemCount(kEmployees) > 0 ? 0 : -1);
    UpdateButtons();
  }
}

void TDepartmentDialog::DeleteEmployee() {
  const int k = Selection(kEmployees);
  if (k < 0) {
    platform::CurrentHost().Beep();
    return;
  }
  if (!run_.DeleteEmployee(static_cast<size_t>(k))) return;
  delete List()->takeItem(k);
  const int count = ItemCount(kEmployees);
  SetSelection(kEmployees, count == 0 ? -1 : std::min(k, count - 1));
  UpdateButtons();
}

void TDepartmentDialog::ChangeEmployee() {
  const int k = Selection(kEmployees);
  if (k < 0) {
    platform::CurrentHost().Beep();
    return;
  }
  EditEmployee(static_cast<size_t>(k));
}

bool TDepartmentDialog::EditEmployee(size_t k) {
  TEmployeeDialog dialog(this, run_.Department(), k);
  if (dialog.Execute() != platform::kIdOk || !dialog.Ended()) return false;
  run_.TakeEmployee(k, dialog.Values());
  ShowLine(k);
  SetSelection(kEmployees, static_cast<int>(k));
  return true;
}

bool TDepartmentDialog::SearchName(const std::string& text) {
  if (text.empty()) return true;
  const std::string wanted = platform::AnsiUpper(text);
  const auto& employees = run_.Department().Employees;
  for (size_t k = 0; k < employees.size(); ++k) {
    const TEmployee& e = employees[k];
    // The number counts too, as the list shows it in its own column even
    // when the names leave it out.
    for (const std::string& name : {ItemText(kEmployees, static_cast<int>(k)), e.Name, e.FirstName,
                                    e.FirstName + " " + e.Name, std::to_string(e.Number)}) {
      if (platform::AnsiUpper(name).find(wanted) != std::string::npos) {
        SetSelection(kEmployees, static_cast<int>(k));
        List()->scrollToItem(List()->item(static_cast<int>(k)));
        return true;
      }
    }
  }
  return false;
}

void TDepartmentDialog::OnButton(int id) {
  switch (id) {
    case kNew:
      NewEmployee();
      return;
    case kDelete:
      DeleteEmployee();
      return;
    case kChange:
      ChangeEmployee();
      return;
    default:
      THelpDialog::OnButton(id);
      return;
  }
}

platform::Validation TDepartmentDialog::Validate(int) {
  // When the department file cannot be written the dialog stays open: O&k
  // can be tried again, and Abbruch puts everything back.
  if (!run_.Commit()) return platform::Validation::Stay;
  committed_ = true;
  return platform::Validation::Ok;
}

void TDepartmentDialog::OnControl(int id, platform::ControlEvent event) {
  if (id == kSearch && event == platform::ControlEvent::TextChanged) {
    // A text that no employee has is shown in red, so that the selection
    // left as it was is not taken for a match.
    const bool found = SearchName(Text(kSearch));
    QWidget* search = Control(kSearch);
    QPalette palette = search->palette();
    palette.setColor(QPalette::Text,
                     found ? QApplication::palette(search).color(QPalette::Text) : QColor(Qt::red));
    search->setPalette(palette);
  }
}

bool TDepartmentDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the search field goes on to the list instead of ending the dialog.
  if (event->type() == QEvent::KeyPress && watched == Control(kSearch)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      List()->setFocus();
      return true;
    }
  }
  return THelpDialog::eventFilter(watched, event);
}

void EditDepartment(const std::string& name) {
  const std::string path = NormaliseDepartmentName(name);
  if (path.empty()) return;
  TDepartment* department = nullptr;
  if (platform::FileExists(path)) {
    if (!ConfirmEmployeeChanges()) return;
    department = OpenDepartmentWithoutWindows(path, AfterClosing::ReadAgain);
    if (!department) return;
  } else {
    department = NewDepartment(path);
    if (!department) return;
  }
  std::optional<PlanFileList> files = FindPlanFiles(*department, WithBackups::Yes);
  if (!files) {
    ReleaseDepartment(department);
    return;
  }
  DepartmentEditRun run(*department, std::move(*files));
  {
    TDepartmentDialog dialog(nullptr, run);
    dialog.Execute();
    if (!dialog.Committed()) run.Cancel();
  }
  ReleaseDepartment(department);
}

}  // namespace zep
