// What a name on disk stands for, and writing into pipes, devices and standard output, which
// are written into as they are rather than replaced.
#pragma once

#include <string>

namespace platform {

// What a name is, links followed.
enum class FileNature { Missing, Regular, Folder, Other };
FileNature NatureOf(const std::string& name);

// Up to maxBytes from the start of a regular file (never waiting on a pipe);
// empty when it cannot be read.
std::string FileStart(const std::string& name, size_t maxBytes);

// Opens an existing pipe, device or file without creating or replacing it and
// writes bytes into it; a regular file reached so (standard output sent to a
// file through /dev/stdout) is written from its start. A reader that closes a
// pipe early gives kWriteError instead of ending the program. Returns a DOS code.
// A pipe that nobody reads from is waited for, as command-line programs do, unless the
// process said not to wait (SetWaitForPipeReaders): then it gives dos::kNoReader at once.
int WriteIntoStream(const std::string& name, const std::string& bytes);
// Whether writing into a pipe waits for its reader; a program with windows must not wait.
void SetWaitForPipeReaders(bool wait);
// The same for standard output.
int WriteToStandardOutput(const std::string& bytes);

}  // namespace platform
