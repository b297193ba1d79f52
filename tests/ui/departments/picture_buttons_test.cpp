// The picture faces of the push buttons 102 to 112.
#include "ui/departments/picture_buttons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "core/departments/kind_colours.h"
#include "department_fixture.h"
#include "ui/departments/colour_button.h"
#include "ui/departments/employee_dialog.h"
#include "ui/departments/groups_dialog.h"
#include "ui/plans/cell_colours.h"

namespace department_testing {
namespace {

// The fixed size makes the faces comparable, and the conversion is needed because QImage compares
// by pixel content while QPixmap has no such comparison.
QImage Picture(const QIcon& icon, QIcon::Mode mode) {
  return icon.pixmap(QSize(32, 32), mode).toImage();
}

// A colour button's swatch shows the fill the grids draw on the same palette: the colour itself
// on a light base, its dark variant on a dark one; the tool tip names the colour as chosen.
TEST(ColourSwatchTest, TheSwatchShowsTheFillTheGridsDraw) {
  QPushButton button;
  const zep::TRgb chosen = 0x9BDB8F;
  for (const zep::TRgb base : {zep::TRgb{0xFFFFFF}, zep::TRgb{0x2A2A2A}}) {
    SCOPED_TRACE(base);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Base, zep::ToQColor(base));
    button.setPalette(palette);
    zep::ShowColourSwatch(&button, chosen);
    const QImage swatch = button.icon().pixmap(button.iconSize()).toImage();
    const zep::TRgb shown = swatch.pixel(swatch.width() / 2, swatch.height() / 2) & 0xFFFFFF;
    EXPECT_EQ(shown, zep::FillOn(chosen, base));
    EXPECT_EQ(button.toolTip().toStdString(), "#9BDB8F");
  }
  EXPECT_NE(zep::FillOn(chosen, 0x2A2A2A), chosen);
}

TEST(PictureButtonsTest, EveryIdHasAFaceOfItsOwn) {
  std::vector<QImage> faces;
  for (int id = zep::kFirstPictureButton; id <= zep::kLastPictureButton; ++id) {
    SCOPED_TRACE(id);
    const QIcon icon = zep::PictureFace(id);
    ASSERT_FALSE(icon.isNull());
    const QImage normal = Picture(icon, QIcon::Normal);
    EXPECT_NE(normal, QImage(normal.size(), normal.format()));  // something is drawn
    EXPECT_NE(normal, Picture(icon, QIcon::Active));            // the focused face differs
    // Each face is compared with those of the lower ids, so every pair is checked once: the third
    // id meets two earlier faces.
    for (const QImage& other : faces) EXPECT_NE(normal, other);
    faces.push_back(normal);
  }
  // The ids just outside the range give a null icon rather than a borrowed face.
  EXPECT_TRUE(zep::PictureFace(101).isNull());
  EXPECT_TRUE(zep::PictureFace(113).isNull());
}

// The installed faces are state outside the fixture. They are set before the test body builds its
// dialogs and cleared afterwards, so that later tests get buttons without pictures.
class PictureButtonsDialogTest : public DepartmentTest {
 protected:
  PictureButtonsDialogTest() { zep::InstallPictureFaces(); }
  ~PictureButtonsDialogTest() override { platform::SetButtonFaces(nullptr); }
};

TEST_F(PictureButtonsDialogTest, OnlyPushButtonsGetFaces) {
  MakeDepartment({plan_fixture::Employee(1, "Meier")});
  zep::TDepartment* department = zep::OpenDepartment(dir.File("VERKAUF.ABT"));
  zep::GroupEditRun run(*department);
  zep::TGroupsDialog groups(nullptr, run);
  for (int id : {102, 103, 104, 106, 107}) {
    EXPECT_FALSE(groups.ControlAs<QPushButton>(id)->icon().isNull()) << id;
  }
  // O&k is a push button as well, but its id has no picture.
  EXPECT_TRUE(groups.ControlAs<QPushButton>(platform::kIdOk)->icon().isNull());
  // The edits 110 to 113 of the employee dialog stay plain edits.
  zep::TEmployeeDialog employee(nullptr, *department, 0);
  // ControlAs gives nullptr for a control of another class. The id 110 lies within the picture
  // range, so here the control's class decides, not its number.
  EXPECT_EQ(employee.ControlAs<QPushButton>(110), nullptr);
}

}  // namespace
}  // namespace department_testing
