// Changing a file of the server's own in the shared folder: under its lock file, from its bytes
// as they are on disk at that moment, and replaced atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace server {

// What a change makes of a file's bytes: the new bytes, or nothing to leave the file as it is
// (with the reason in error when it is a refusal). exists tells whether the file was there.
using TFileChange = std::function<std::optional<std::string>(const std::string& bytes, bool exists,
                                                             std::string& error)>;

struct TFileChangeResult {
  bool Written = false;
  std::string Error;  // UTF-8; empty when the change wrote or chose to write nothing
};

// Takes the file's lock (waiting up to a few seconds while another process holds it), reads the
// file, applies change and writes the result with the platform's atomic writer, so that the
// file under its name is always either the old or the new version and no other process's change
// made meanwhile is lost. Run it through the engine gate: the platform's locks are shared by the
// whole process.
TFileChangeResult ChangeFileLocked(const std::string& file, const TFileChange& change);

// Reads a file of the server's own whole, refusing one beyond maxSize; true and the bytes, or
// true and empty bytes with exists false when there is no file; false with error (UTF-8) when
// it cannot be read.
bool ReadOwnFile(const std::string& file, size_t maxSize, std::string& bytes, bool& exists,
                 std::string& error);

}  // namespace server
