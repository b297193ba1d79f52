// Where an export (a PDF, an iCalendar file) is written: standard output, a pipe or device
// written into, or a file replaced atomically, never a file of the system itself.
#pragma once

#include <optional>
#include <string>

namespace zep {

// The name that stands for standard output.
constexpr const char* kStandardOutputName = "-";

// What a target name means for an export.
struct TExportTarget {
  enum class Kind {
    StandardOutput,  // "-"
    Stream,          // a pipe, a device or another file that is not regular: written into
    NewFile,         // a regular file that does not exist yet
    ExistingFile,    // an existing regular file of another program: replaced atomically
    Refused,         // a file of the system, a locked file or a folder: left alone
  };
  Kind What = Kind::Refused;
  std::string Path;
  // Why the target is refused, a full sentence in Windows-1252; empty otherwise.
  std::string Reason;

  bool Writable() const { return What != Kind::Refused; }
};

// Looks at the target before anything is written. An existing file is
// refused when its name or its first bytes say it is one of the system's
// files (department, plan, calendar, user kinds, user file, settings, desktop,
// or a backup, journal or lock beside them), also when only its name matched
// without regard to case, and when another planner holds its lock.
TExportTarget ExamineExportTarget(const std::string& path);

// Writes bytes to the target: standard output and streams are written into
// as they are, a regular file is replaced atomically. The target is examined
// again first, so a refusal holds even if the file changed in between.
// Returns a DOS code; a refused target gives kAccessDenied.
int WriteExport(const std::string& path, const std::string& bytes);

// The name an export of a plan is proposed under: the plan file's name with its year written out
// and the ending, in the plan's folder ("/daten/VERKAUF.027" of 2027 and "-Plan.pdf" give
// "/daten/VERKAUF-2027-Plan.pdf").
std::string PlanExportName(const std::string& planFile, int year, const std::string& ending);

// The name the system's save dialog gives for an export, checked: a refused
// target is said and nothing is chosen; an existing file is replaced only
// after "Datei %s überschreiben?" is answered yes, and No opens the dialog
// again. Empty when cancelled.
std::optional<std::string> ChooseExportFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion);

// Writes the export, offering to retry on an error; true when written.
bool SaveExport(const std::string& path, const std::string& bytes);

}  // namespace zep
