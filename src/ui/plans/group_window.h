// The group occupancy window: one line per group of a plan's department, one symbol per day
// telling whether the group's minimum staffing is met.
#pragma once

#include <string>
#include <vector>

#include "ui/plans/document_window.h"
#include "widgets/desktop_stream.h"

namespace zep {

constexpr const char* kGroupWindowClass = "ZEPWGRUPPEN";
constexpr uint16_t kGroupGridType = 120;
constexpr uint16_t kGroupWindowType = 121;
constexpr int32_t kGroupHelpContext = 1005;

class TGroupWindow;

// The days of every group as symbols: "Gruppe vollzählig" where the group
// has its minimum staffing, "Gruppe unterbesetzt" where it has not. The
// grid has no cursor: its keys move the view.
class TGroupGrid : public TDocumentGrid {
 public:
  TGroupGrid(TGroupWindow* window, TPlan* plan, const QFont& font, int daysInYear);

  int ColumnCount() const override { return daysInYear_; }
  int RowCount() const override;
  int DaysInYear() const { return daysInYear_; }

  // The symbols of days 1..DaysInYear of group g (0-based), as painted.
  std::string LineOf(int group) const;
  // Whether group g has its minimum staffing on each day, day 1 first.
  std::vector<bool> StaffedDays(int group) const;

 protected:
  void PaintCells(QPainter& painter, const QRect& dirty) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  static std::string LineOf(const std::vector<bool>& full);
  int daysInYear_;
};

class TGroupWindow : public TDocumentWindow {
 public:
  // The group window of a plan file; nullptr when the plan cannot be opened
  // (the user has been told why).
  static TGroupWindow* Create(const std::string& planFile, QWidget* parent = nullptr);

  TGroupGrid* GroupGrid() const { return groupGrid_; }

  const char* WindowClass() const override { return kGroupWindowClass; }
  platform::TMenuState MenuState() const override;
  // 134 "&Drucken...": the groups' chart with the options of the plan printout.
  bool Command(int command) override;
  std::string HeadingLabel(int line) const override;
  std::string HeadingLine(int line) const override;
  // The group's name beside its line.
  std::string RowName(int row) const override;

  // Room for the names, every day and every group, as far as the workspace
  // holds it; the workspace's arrangements size the window by it.
  QSize sizeHint() const override;

  // New colours may change the staffing's look: the groups are asked anew.
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

  uint16_t DesktopType() const override { return kGroupWindowType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 protected:
  // A change of the plan may change the staffing: the groups are asked anew.
  void PlanChanged(const TPlanChanged& change) override;

 private:
  explicit TGroupWindow(QWidget* parent);
  bool Open(const std::string& planFile);

  TGroupGrid* groupGrid_ = nullptr;
};

// Opens the group window of a plan in the workspace; false when it could not be made.
bool OpenGroupWindow(const std::string& planFile);

}  // namespace zep
