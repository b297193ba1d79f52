// The pictures of the manual: the planner's own windows and dialogs, shown without a screen over
// a demonstration department and saved as PNG files beside HANDBUCH.HTML.
//
//   make_manual_pictures DEMO OUT
//
// DEMO is a program directory with the calendar, the user-defined kinds, the user file and the
// demonstration plan VERKAUF.027; OUT is where the pictures go. Every picture is written even
// when a window cannot be shown (then as a plain note), and the program always ends with 0, so
// that a build on a machine with unusual fonts still gets a complete manual.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/departments/department.h"
#include "platform/files.h"
#include "print/print_dialogs.h"
#include "shell/main_window.h"
#include "shell/planner_app.h"
#include "ui/departments/department_dialog.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_window.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"
#include "widgets/qt_host.h"

namespace {

// The pictures the manual shows, each with what it shows.
const char* const kPictures[] = {
    "handbuch-hauptfenster.png",  "handbuch-auswertung.png",   "handbuch-abteilung.png",
    "handbuch-mitarbeiter.png",   "handbuch-gruppen.png",      "handbuch-gruppenfenster.png",
    "handbuch-drucken.png",       "handbuch-vorschau.png",     "handbuch-kalender.png",
    "handbuch-kalender-info.png", "handbuch-berechnungen.png",
};

QString outDir;
std::set<std::string> written;

void Trace(const char* step) {
  if (qEnvironmentVariableIsSet("ZEP_PICTURES_TRACE")) std::fprintf(stderr, "%s\n", step);
}

void Save(const QPixmap& pixmap, const char* name) {
  if (pixmap.isNull()) return;
  if (pixmap.save(QDir(outDir).filePath(QString::fromLatin1(name)), "PNG")) written.insert(name);
}

void SaveWidget(QWidget* widget, const char* name) {
  if (!widget) return;
  QApplication::processEvents();
  Save(widget->grab(), name);
}

// A picture that could not be made is a note in its place, so that the manual shows no
// broken image.
void WriteMissing() {
  for (const char* name : kPictures) {
    if (written.count(name)) continue;
    QPixmap note(480, 60);
    note.fill(Qt::white);
    QPainter painter(&note);
    painter.drawRect(0, 0, 479, 59);
    painter.drawText(note.rect(), Qt::AlignCenter, QStringLiteral("(Bild nicht verfügbar)"));
    painter.end();
    note.save(QDir(outDir).filePath(QString::fromLatin1(name)), "PNG");
    std::fprintf(stderr, "make_manual_pictures: %s could not be made\n", name);
  }
}

// What to do with a modal dialog when it appears, by its caption (a file dialog by its
// caption too, so its handler checks the kind). A handler may not block: it schedules what it
// does to the dialog for later. A dialog without a handler is cancelled.
std::map<QString, std::function<void(QWidget*)>> onModal;
QPointer<QWidget> lastModal;

void Cancel(QWidget* modal);

void WatchModals() {
  // A dialog that ended and opens again (a print dialog after its preview) counts anew.
  if (lastModal && !lastModal->isVisible()) lastModal = nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == lastModal || !modal->isVisible()) return;
  lastModal = modal;
  Trace(modal->windowTitle().toUtf8().constData());
  const auto handler = onModal.find(modal->windowTitle());
  if (handler == onModal.end()) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) Trace(box->text().toUtf8().constData());
    Cancel(modal);
    return;
  }
  handler->second(modal);
}

// Closes a dialog of ours as "&Abbruch" does, any other with its escape.
void Cancel(QWidget* modal) {
  QTimer::singleShot(0, modal, [modal] {
    if (auto* ours = dynamic_cast<platform::THelpDialog*>(modal))
      ours->End(platform::kIdCancel);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
  });
}

// Grabs a dialog once it has laid itself out, then cancels it.
void GrabAndCancel(QWidget* modal, const char* name) {
  QTimer::singleShot(100, modal, [modal, name] {
    SaveWidget(modal, name);
    Cancel(modal);
  });
}

// Chooses the file in a file dialog.
void ChooseFile(QWidget* modal, const QString& file) {
  QTimer::singleShot(0, modal, [modal, file] {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(file);
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(file);
      QMetaObject::invokeMethod(dialog, "accept");
      if (dialog->isVisible()) Trace("the file dialog stays open");
    } else {
      Cancel(modal);
    }
  });
}

QWidget* ActiveSubWindow(zep::TMainWindow& main) {
  QMdiArea* area = main.Workspace();
  return area ? area->activeSubWindow() : nullptr;
}

// The plan grid of the demonstration plan (a widget class without a meta object of its own,
// so it is found by its type).
zep::TPlanGrid* PlanGrid(zep::TMainWindow& main) {
  for (QWidget* widget : main.findChildren<QWidget*>())
    if (auto* grid = dynamic_cast<zep::TPlanGrid*>(widget)) return grid;
  return nullptr;
}

// Runs a command of the plan window, as its menu item does while the plan has the focus.
void PlanCommand(zep::TMainWindow& main, int command) {
  for (QWidget* widget : main.findChildren<QWidget*>()) {
    if (auto* plan = dynamic_cast<zep::TPlanWindow*>(widget)) {
      plan->Command(command);
      return;
    }
  }
}

void FocusPlanGrid(zep::TMainWindow& main) {
  QApplication::setActiveWindow(&main);
  if (auto* grid = PlanGrid(main)) {
    grid->setFocus(Qt::OtherFocusReason);
    if (QMdiSubWindow* sub = platform::SubWindowOf(grid)) main.Workspace()->setActiveSubWindow(sub);
    QApplication::processEvents();
    grid->setFocus(Qt::OtherFocusReason);
  }
  QApplication::processEvents();
}

// Two groups of the demonstration department: four at the till, of whom three must be there,
// and two in the stockroom, of whom one must be there.
void AddGroups(const QString& department) {
  zep::TDepartment* d = zep::OpenDepartment(department.toStdString());
  if (!d) return;
  if (d->Groups.empty()) {
    zep::TGroup till("Kasse");
    till.MinStaff = 3;
    for (uint16_t number : {1, 2, 3, 4}) till.AddMember(number);
    zep::TGroup stock("Lager");
    stock.MinStaff = 1;
    for (uint16_t number : {5, 6}) stock.AddMember(number);
    d->Groups = {till, stock};
    zep::WriteDepartmentFile(*d);
  }
  zep::ReleaseDepartment(d);
}

void MakePictures(zep::TMainWindow& main, const QString& demo) {
  main.resize(1100, 340);
  main.show();
  QApplication::setActiveWindow(&main);
  QApplication::processEvents();
  const QString department = QDir(demo).absoluteFilePath(QStringLiteral("VERKAUF.ABT"));
  AddGroups(department);

  // The plan with a marked range: from 2 August, two weeks of three employees.
  if (QMdiSubWindow* plan = main.Workspace()->activeSubWindow()) {
    plan->showMaximized();
    FocusPlanGrid(main);
    if (auto* grid = PlanGrid(main)) {
      // The view from mid-July, so that the range stands in its middle; Pos1 puts the
      // caret on the view's first day.
      QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
      grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->minimum() + 194);
      QTest::keyClick(grid, Qt::Key_Home);
      for (int day = 0; day < 18; ++day) QTest::keyClick(grid, Qt::Key_Right);
      QTest::keyClick(grid, Qt::Key_Down);
      for (int day = 0; day < 11; ++day) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
      for (int row = 0; row < 2; ++row) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    }
    SaveWidget(&main, "handbuch-hauptfenster.png");
    plan->showNormal();
    plan->resize(900, 300);
  }

  Trace("The year evaluation");
  // The year evaluation.
  FocusPlanGrid(main);
  main.DispatchCommand(117);
  if (QWidget* evaluation = ActiveSubWindow(main)) {
    evaluation->resize(980, 260);
    SaveWidget(evaluation, "handbuch-auswertung.png");
    evaluation->close();
  }

  Trace("The group window");
  // The group window with its X and °.
  FocusPlanGrid(main);
  main.DispatchCommand(132);
  if (QWidget* groups = ActiveSubWindow(main)) {
    groups->resize(900, 200);
    SaveWidget(groups, "handbuch-gruppenfenster.png");
    groups->close();
  }

  // The print dialog and its preview; the dialog opens again after the preview.
  FocusPlanGrid(main);
  int printDialogs = 0;
  onModal[QStringLiteral("Urlaubsplan drucken")] = [&printDialogs](QWidget* m) {
    if (printDialogs++ > 0) {
      Cancel(m);
      return;
    }
    QTimer::singleShot(100, m, [m] {
      SaveWidget(m, "handbuch-drucken.png");
      if (auto* dialog = dynamic_cast<platform::THelpDialog*>(m)) {
        dialog->Click(122);  // "&Monat": August
        dialog->Select(124, 7);
        dialog->Click(zep::print::kIdPreview);
      } else {
        Cancel(m);
      }
    });
  };
  onModal[QStringLiteral("Vorschau")] = [](QWidget* m) {
    m->resize(900, 640);
    QTimer::singleShot(400, m, [m] {
      SaveWidget(m, "handbuch-vorschau.png");
      Cancel(m);
    });
  };
  PlanCommand(main, 134);
  onModal.clear();

  // The department and employee dialogs, and the groups dialog.
  const auto chooseOrGrab = [department](const char* picture) {
    return [department, picture](QWidget* m) {
      if (qobject_cast<QFileDialog*>(m))
        ChooseFile(m, department);
      else
        GrabAndCancel(m, picture);
    };
  };
  onModal[QStringLiteral("Abteilung bearbeiten")] = chooseOrGrab("");
  onModal[QStringLiteral("ACHTUNG!")] = [](QWidget* m) {
    QTimer::singleShot(0, m, [m] {
      if (auto* dialog = dynamic_cast<platform::THelpDialog*>(m)) dialog->Press(platform::kIdOk);
    });
  };
  onModal[QStringLiteral("Abteilung")] = [](QWidget* m) {
    QTimer::singleShot(100, m, [m] {
      SaveWidget(m, "handbuch-abteilung.png");
      if (auto* dialog = dynamic_cast<platform::THelpDialog*>(m)) {
        dialog->Select(zep::TDepartmentDialog::kEmployees, 0);
        dialog->Click(zep::TDepartmentDialog::kChange);
      }
      Cancel(m);
    });
  };
  onModal[QStringLiteral("Mitarbeiter")] = [](QWidget* m) {
    GrabAndCancel(m, "handbuch-mitarbeiter.png");
  };
  Trace("department");
  main.DispatchCommand(101);
  onModal[QStringLiteral("Gruppen editieren")] = chooseOrGrab("handbuch-gruppen.png");
  Trace("groups");
  main.DispatchCommand(103);

  // The calendar windows.
  for (const auto& [command, name] :
       {std::pair{121, "handbuch-kalender.png"}, std::pair{122, "handbuch-kalender-info.png"},
        std::pair{124, "handbuch-berechnungen.png"}}) {
    main.DispatchCommand(command);
    if (QMdiSubWindow* window = main.Workspace()->activeSubWindow()) {
      window->adjustSize();
      SaveWidget(window, name);
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: make_manual_pictures DEMO AUSGABE\n");
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QString demo = QString::fromLocal8Bit(argv[1]);
  outDir = QString::fromLocal8Bit(argv[2]);
  // The windows' titles name their files: the demonstration lies in a folder named like an
  // installation, "ZEP", in a temporary folder of this run's own, so that builds side by side
  // do not meet.
  QTemporaryDir scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("handbuch-XXXXXX")));
  QString shown = QDir(demo).absolutePath();
  if (scratch.isValid() && QDir().mkpath(scratch.filePath(QStringLiteral("ZEP")))) {
    shown = scratch.filePath(QStringLiteral("ZEP"));
    for (const QString& name : QDir(demo).entryList(QDir::Files))
      QFile::copy(QDir(demo).filePath(name), QDir(shown).filePath(name));
  }
  // The user's own settings and data stay out of the pictures.
  qputenv("XDG_CONFIG_HOME", QDir(shown).filePath(QStringLiteral(".config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", QDir(shown).filePath(QStringLiteral(".local")).toLocal8Bit());
  demo = shown;
  platform::SetProgramDirectory(QDir(demo).absolutePath().toStdString() + "/");
  platform::QtHost host;
  platform::SetHost(&host);
  // However the windows behave here, the build goes on after a minute at the most.
  QTimer::singleShot(60000, [&scratch] {
    WriteMissing();
    scratch.remove();
    std::_Exit(0);
  });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &WatchModals);
  watch.start(20);
  {
    zep::TPlannerApp planner;
    // A planner the user runs at the same time does not keep this one from starting.
    planner.SetLockFile(QDir(demo).filePath(QStringLiteral("ZEPW.LCK")).toStdString());
    if (planner.Start({QDir(demo).filePath(QStringLiteral("VERKAUF.027"))}) && planner.MainWindow())
      MakePictures(*planner.MainWindow(), demo);
    WriteMissing();
    std::fflush(stderr);
    if (scratch.isValid()) scratch.remove();
    // The planner's windows are left as they are: nothing of the demonstration is kept.
    std::_Exit(0);
  }
}
