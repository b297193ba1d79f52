// Damaged and hostile desktop files: every cut, thousands of changed bytes, extreme counts and
// windows nested without end are refused whole or read into sound windows, never a crash.
#include <gtest/gtest.h>

#include <QWidget>

#include "shell/desktop.h"
#include "shell/main_window.h"
#include "shell_fixture.h"
#include "support/damaged_files.h"
#include "widgets/desktop_stream.h"

namespace {

using shell_testing::ShellTest;
using testing_support::ForEachDamagedForm;

// A type number no window kind of the planner uses.
constexpr uint16_t kNestingType = 60000;
const char* const kInvalid = "Oberfläche kann nicht wiederhergestellt werden - ZEPW.DSK ungültig!";

// A window that counts its instances, so that a refused file is seen to
// leave none behind.
class CountedWindow : public QWidget {
 public:
  CountedWindow() { ++alive; }
  ~CountedWindow() override { --alive; }
  static inline int alive = 0;
};

// A window kind with children of its own, kept as a help window record and a name.
class NestingKind : public platform::TDesktopObject {
 public:
  NestingKind(std::string name, std::vector<const platform::TDesktopObject*> children = {})
      : name_(std::move(name)), children_(std::move(children)) {}
  uint16_t DesktopType() const override { return kNestingType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override {
    platform::TWindowRecord record;
    record.Title = name_;
    record.X = 10;
    record.W = 300;
    record.H = 200;
    if (!children_.empty()) record.Scroller = platform::TScrollerRecord{};
    out.WriteHelpWindowRecord(record, children_, 1006);
    out.Out().ShortString(name_);
  }

 private:
  std::string name_;
  std::vector<const platform::TDesktopObject*> children_;
};

bool LoadNesting(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!in.ReadHelpWindowRecord(object.Record, children, context)) return false;
  in.In().ShortString();
  if (!in.ok()) return false;
  object.Window = std::make_unique<CountedWindow>();
  return true;
}

class DesktopRobustnessTest : public ShellTest {
 protected:
  DesktopRobustnessTest() { platform::RegisterDesktopType(kNestingType, LoadNesting); }
  ~DesktopRobustnessTest() override { platform::UnregisterDesktopType(kNestingType); }

  // A desktop whose frame holds windows nested depth deep, built by hand:
  // each level is a window record of one child without the attribute block.
  static std::string NestedDesktop(int depth) {
    platform::ByteWriter out;
    out.Bytes(zep::kDesktopHeader);
    auto recordHead = [&](int16_t children) {
      out.I16(0);                                 // status
      out.U8(platform::kWindowFlagFromResource);  // flags
      out.U16(1);                                 // creation order
      out.I16(children);
    };
    auto recordTail = [&] {
      out.U16(0);  // id
      out.U16(0);  // no scroller
    };
    recordHead(1);
    for (int level = 0; level < depth; ++level) {
      out.U16(kNestingType);
      recordHead(level + 1 < depth ? 1 : 0);
    }
    for (int level = 0; level < depth; ++level) {
      recordTail();
      out.I32(0);  // help context
      out.U8(0);   // name
    }
    recordTail();
    out.U16(zep::kWorkspaceClientType);
    recordHead(0);
    recordTail();
    out.U16(0);
    out.U16(0xFF00);
    out.U16(zep::kWindowListPosition);
    out.U8(0);
    return out.Take();
  }
};

TEST_F(DesktopRobustnessTest, EveryCutChangedByteAndExtremeCountIsRefusedWholeOrReadSoundly) {
  const NestingKind inner("innen");
  const NestingKind outer("aussen", {&inner});
  const NestingKind plain("einfach");
  platform::TWindowRecord main;
  main.Title = "Rahmen";
  main.W = 800;
  main.H = 600;
  const std::string good = zep::DesktopBytes(main, {&plain, &outer}, 1);

  int accepted = 0;
  int refused = 0;
  ForEachDamagedForm(
      good, 308, 3000,
      [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        {
          zep::TDesktopState state;
          if (zep::ParseDesktop(bytes, state)) {
            ++accepted;
            for (const platform::TLoadedObject& child : state.Children) {
              ASSERT_EQ(child.Window != nullptr, child.Type != 0);
            }
            ASSERT_LE(state.WasZoomed, 1);
          } else {
            ++refused;
            ASSERT_TRUE(state.Children.empty());
          }
        }
        ASSERT_EQ(CountedWindow::alive, 0);
      },
      zep::kDesktopHeader.size());
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
  EXPECT_TRUE(host.Messages().empty());
}

// Windows nested as deep as any window the planner makes are restored; a
// file that nests them deeper, up to as deep as its size allows, is
// refused with the message instead of exhausting the stack.
TEST_F(DesktopRobustnessTest, WindowsNestedWithoutEndAreRefused) {
  zep::TDesktopState state;
  ASSERT_TRUE(zep::ParseDesktop(NestedDesktop(8), state));
  ASSERT_EQ(state.Children.size(), 1u);
  state = zep::TDesktopState{};
  EXPECT_EQ(CountedWindow::alive, 0);

  dir.Write("ZEPW.DSK", NestedDesktop(300000));
  std::vector<platform::TLoadedObject> restored;
  auto window = zep::LoadDesktop(restored);
  EXPECT_NE(window, nullptr);
  EXPECT_TRUE(restored.empty());
  EXPECT_EQ(CountedWindow::alive, 0);
  ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{kInvalid});
  host.TakeMessages();
}

}  // namespace
