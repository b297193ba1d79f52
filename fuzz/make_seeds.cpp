// Writes the seed corpus of every fuzz harness: sound files of each kind and version, made with
// the system's own writers, one folder per harness below the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "seed_files.h"

#ifdef ZEP_FUZZ_DESKTOP
#include "shell/desktop.h"
#include "widgets/desktop_stream.h"
#endif

namespace {

// Each seed is made as a byte string and handed to Seed, which creates the harness's folder below
// the root and writes one file there. A failed write is reported and sets this flag, so the
// remaining seeds are still tried and main returns 1 at the end. The calendar has to be installed
// before the first plan is made, because plan rows are computed against it. With the desktop
// build, two nested windows are also stored as a desktop file.
bool failed = false;

void Seed(const std::filesystem::path& root, const std::string& harness, const std::string& name,
          const std::string& bytes) {
  // Passing an error code keeps create_directories from throwing on a file system error; a folder
  // that could not be made shows up below as a stream that did not open.
  std::error_code ec;
  std::filesystem::create_directories(root / harness, ec);
  std::ofstream out(root / harness / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write the seed %s/%s\n", harness.c_str(), name.c_str());
    failed = true;
  }
}

#ifdef ZEP_FUZZ_DESKTOP
// A window kept as a help window record with a name, holding the windows given as children.
class NestingKind : public platform::TDesktopObject {
 public:
  NestingKind(std::string name, std::vector<const platform::TDesktopObject*> children = {})
      : name_(std::move(name)), children_(std::move(children)) {}
  uint16_t DesktopType() const override { return 60000; }
  void StoreDesktop(platform::TDesktopWriter& out) const override {
    platform::TWindowRecord record;
    record.Title = name_;
    record.X = 10;
    record.W = 300;
    record.H = 200;
    // Only a window with children gets a scroller record, so the two windows made in main cover
    // both shapes.
    if (!children_.empty()) record.Scroller = platform::TScrollerRecord{};
    out.WriteHelpWindowRecord(record, children_, 1006);
    out.Out().ShortString(name_);
  }

 private:
  std::string name_;
  // The children are not owned and must outlive this object; main therefore declares inner before
  // outer.
  std::vector<const platform::TDesktopObject*> children_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using namespace zep_fuzz;
  using zep::PlanVersion;
  using Version = zep::TDepartment::Version;
  const std::filesystem::path root = argv[1];

  Seed(root, "calendar", "Z_KAL.KDF", SeedCalendarBytes());
  zep::CurrentCalendar() = SeedCalendar();
  Seed(root, "department", "current.ABT", SeedDepartment(Version::Current));
  Seed(root, "department", "version1.ABT", SeedDepartment(Version::V1));
  Seed(root, "department", "version2.ABT", SeedDepartment(Version::V2));
  for (const auto& [version, name] :
       {std::pair{PlanVersion::V0, "version0.996"}, std::pair{PlanVersion::V1, "version1.996"},
        std::pair{PlanVersion::V2, "current.996"}}) {
    Seed(root, "plan", name, SeedPlan(version, 1996));
    Seed(root, "carry_over", name, SeedPlan(version, 1996));
  }
  Seed(root, "plan", "leap.996", SeedPlan(PlanVersion::V2, 2000));
  Seed(root, "user_kinds", "userdata.zep", zep::UserKindBytes(SeedUserKinds()));
  Seed(root, "user_file", "PASSWORT.ZEP", SeedUserFile());
  Seed(root, "settings", "ansi.INI", SeedSettings(false));
  Seed(root, "settings", "utf8.INI", SeedSettings(true));
  for (const auto& [name, bytes] : SeedEmployeeFiles()) Seed(root, "employee_csv", name, bytes);
  for (const auto& [name, bytes] : SeedAbsenceFiles()) Seed(root, "absence_import", name, bytes);
#ifdef ZEP_FUZZ_DESKTOP
  const NestingKind inner("Innen");
  const NestingKind outer("Plan", {&inner});
  platform::TWindowRecord main;
  main.Title = "Urlaubsplaner";
  main.W = 800;
  main.H = 600;
  Seed(root, "desktop", "ZEPW.DSK", zep::DesktopBytes(main, {&outer}, 0));
#endif
  return failed ? 1 : 0;
}
