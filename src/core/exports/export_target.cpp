// Export targets: standard output, streams written into, and files replaced only when they are
// no file of the system.
#include "core/exports/export_target.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "platform/file_lock.h"
#include "platform/file_targets.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"

namespace zep {

namespace {

// The system's files by the first bytes they start with.
struct TSignature {
  std::string_view Bytes;
  Text Kind;
};

std::vector<TSignature> Signatures() {
  return {
      {kDepartmentHeader, Text::ExportKindDepartment},
      {kDepartmentHeaderV1, Text::ExportKindDepartment},
      {kDepartmentHeaderV2, Text::ExportKindDepartment},
      {kPlanHeader, Text::ExportKindPlan},
      {kPlanHeaderV0, Text::ExportKindPlan},
      {kPlanHeaderV1, Text::ExportKindPlan},
      {CalendarSignature(), Text::ExportKindCalendar},
      {kUserKindHeader, Text::ExportKindUserKinds},
      {kUserFileHeader, Text::ExportKindUserFile},
      {kDesktopHeader, Text::ExportKindDesktop},
  };
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && platform::AnsiCompareNoCase(std::string(a), std::string(b)) == 0;
}

// The kind of system file a name stands for, by its name alone.
std::optional<Text> KindByName(const std::string& path) {
  const std::string name = platform::FileNamePart(path);
  const std::string ext = platform::ExtensionPart(path);
  if (SameNoCase(ext, "ABT")) return Text::ExportKindDepartment;
  if (SameNoCase(ext, "KDF")) return Text::ExportKindCalendar;
  if (ext.size() == 3 &&
      std::all_of(ext.begin(), ext.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return Text::ExportKindPlan;
  }
  // Backups (VERKAUF.~BT), journals and lock files keep a "~" in their extension.
  if (ext.find('~') != std::string::npos) return Text::ExportKindCompanion;
  if (SameNoCase(name, kUserKindFileName)) return Text::ExportKindUserKinds;
  if (SameNoCase(name, kUserFileName)) return Text::ExportKindUserFile;
  if (SameNoCase(name, platform::FileNamePart(SettingsFileName()))) return Text::ExportKindSettings;
  if (SameNoCase(name, kDesktopFileName)) return Text::ExportKindDesktop;
  return std::nullopt;
}

// The kind of system file a regular file is by its first bytes.
std::optional<Text> KindByContent(const std::string& path) {
  const std::string start = platform::FileStart(path, 128);
  for (const TSignature& s : Signatures())
    if (!s.Bytes.empty() && start.starts_with(s.Bytes)) return s.Kind;
  return std::nullopt;
}

std::optional<Text> SystemFileKind(const std::string& path) {
  if (std::optional<Text> kind = KindByName(path)) return kind;
  return KindByContent(path);
}

TExportTarget Refuse(const std::string& path, std::string reason) {
  TExportTarget target;
  target.What = TExportTarget::Kind::Refused;
  target.Path = path;
  target.Reason = std::move(reason);
  return target;
}

// Whether the name lies where the system keeps its devices and the files of
// its processes (/dev/stdout, /proc/self/fd/1): those are written into, never replaced.
bool InDeviceFolder(const std::string& path) {
  return path.starts_with("/dev/") || path.starts_with("/proc/");
}

}  // namespace

TExportTarget ExamineExportTarget(const std::string& path) {
  TExportTarget target;
  target.Path = path;
  if (path == kStandardOutputName) {
    target.What = TExportTarget::Kind::StandardOutput;
    return target;
  }
  if (path.empty()) return Refuse(path, GetText(Text::IoFileNotFound));
  const platform::FileNature nature = platform::NatureOf(path);
  const bool exists = nature != platform::FileNature::Missing;
  if (nature == platform::FileNature::Folder)
    return Refuse(path, Format(GetText(Text::ExportIsFolder), path));
  if (nature == platform::FileNature::Other || (exists && InDeviceFolder(path))) {
    target.What = TExportTarget::Kind::Stream;
    return target;
  }
  // The system finds its files without regard to case, so a name that means
  // one of them in another spelling is one of them too.
  std::vector<std::string> names = {path};
  const std::string resolved = platform::ResolvePath(path);
  if (resolved != path && platform::FileExists(resolved)) names.push_back(resolved);
  for (const std::string& name : names) {
    if (name != path || exists) {
      if (const std::optional<Text> kind = SystemFileKind(name))
        return Refuse(path, Format(GetText(Text::ExportIsSystemFile), path, GetText(*kind)));
    }
    if (const std::optional<platform::LockHolder> holder = platform::OtherLockHolder(name))
      return Refuse(path, Format(GetText(Text::ExportIsHeld), path, holder->Describe()));
  }
  target.What = exists ? TExportTarget::Kind::ExistingFile : TExportTarget::Kind::NewFile;
  return target;
}

int WriteExport(const std::string& path, const std::string& bytes) {
  const TExportTarget target = ExamineExportTarget(path);
  switch (target.What) {
    case TExportTarget::Kind::StandardOutput:
      return platform::WriteToStandardOutput(bytes);
    case TExportTarget::Kind::Stream:
      return platform::WriteIntoStream(path, bytes);
    case TExportTarget::Kind::NewFile:
    case TExportTarget::Kind::ExistingFile:
      return platform::AtomicWriteFile(path, bytes);
    case TExportTarget::Kind::Refused:
      break;
  }
  return platform::dos::kAccessDenied;
}

std::string PlanExportName(const std::string& planFile, int year, const std::string& ending) {
  std::string name = planFile;
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
  return name + "-" + std::to_string(year) + ending;
}

std::optional<std::string> ChooseExportFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion) {
  std::string proposed = suggestion;
  // Nein to the question whether to replace a file goes back to the dialog with that name, so
  // that another one can be given; only the dialog's Abbrechen ends without a name.
  for (;;) {
    std::optional<std::string> name =
        platform::CurrentHost().ChooseSaveFile(caption, pattern, proposed);
    if (!name || name->empty()) return std::nullopt;
    const TExportTarget target = ExamineExportTarget(*name);
    if (!target.Writable()) {
      ShowText(target.Reason, GetText(Text::ErrorCaptionPlain), platform::Icon::Exclamation);
      return std::nullopt;
    }
    if (target.What == TExportTarget::Kind::ExistingFile &&
        ShowText(Format(GetText(Text::OverwriteQuestion), *name), GetText(Text::Attention),
                 platform::Icon::Question,
                 platform::Buttons::YesNoDefaultNo) != platform::Answer::Yes) {
      proposed = *name;
      continue;
    }
    return name;
  }
}

bool SaveExport(const std::string& path, const std::string& bytes) {
  for (;;) {
    const int code = WriteExport(path, bytes);
    if (code == platform::dos::kOk) return true;
    const TExportTarget target = ExamineExportTarget(path);
    if (!target.Writable()) {
      ShowText(target.Reason, GetText(Text::ErrorCaptionPlain), platform::Icon::Exclamation);
      return false;
    }
    if (IOErrorRetry(code, path) != RetryAnswer::Retry) return false;
  }
}

}  // namespace zep
