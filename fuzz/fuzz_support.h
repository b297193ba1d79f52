// Shared set-up of the fuzz harnesses: a host that answers every question safely and a scratch
// folder that serves as the program directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zep_fuzz {

// Installs a silent host (once) and makes a fresh folder under the system's temporary
// directory the program directory; returns that folder, ending in "/". The folder is
// removed when the process ends.
const std::string& Workspace();

// Replaces the file name in the workspace with bytes, atomically, so that a reader that
// keeps what it read until the file changes sees a new file every time.
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);
std::string WriteInput(const std::string& name, const std::string& bytes);

// Stops the process in a way every fuzzing engine reports as a crash.
[[noreturn]] void Fail(const char* what);

// The most heap memory held at once since the meter was made, beyond what was held then: with
// AddressSanitizer every block, elsewhere every block of the global operator new.
class HeapMeter {
 public:
  HeapMeter();
  HeapMeter(const HeapMeter&) = delete;
  HeapMeter& operator=(const HeapMeter&) = delete;

  size_t Peak() const;

 private:
  size_t start_ = 0;
};

}  // namespace zep_fuzz

// The entry point every harness defines; the fuzzing engine or the replay program calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
