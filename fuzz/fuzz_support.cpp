// Shared set-up of the fuzz harnesses: a host that answers every question safely and a scratch
// folder that serves as the program directory.
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_FUZZ_HEAP_HOOKS 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZEP_FUZZ_HEAP_HOOKS 1
#endif

#ifdef ZEP_FUZZ_HEAP_HOOKS
// The sanitizer's allocator interface, declared here since g++ ships no header for it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#else
#include <malloc.h>

#include <new>
#endif

namespace zep_fuzz {

namespace {

// Answers every message with its safe choice (OK, no, cancel), never retries a failed file
// operation and cancels every dialog, so that a harness runs without anyone at the screen.
class SilentHost : public platform::Host {
 public:
  platform::Answer MessageBox(const std::string& text, const std::string& caption,
                              platform::Buttons buttons, platform::Icon,
                              platform::Modality) override {
    // Shown when asked for, to see why a seed is refused.
    if (std::getenv("ZEP_FUZZ_VERBOSE")) {
      std::fprintf(stderr, "%s: %s\n", platform::AnsiToUtf8(caption).c_str(),
                   platform::AnsiToUtf8(text).c_str());
    }
    switch (buttons) {
      case platform::Buttons::Ok:
        return platform::Answer::Ok;
      case platform::Buttons::YesNo:
      case platform::Buttons::YesNoDefaultNo:
        return platform::Answer::No;
      case platform::Buttons::OkCancel:
      case platform::Buttons::YesNoCancel:
        return platform::Answer::Cancel;
    }
    return platform::Answer::Cancel;
  }
  std::optional<std::string> InputLine(const std::string&, const std::string&, const std::string&,
                                       int) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  bool ChooseFont(platform::LogFont&) override { return false; }
  void Beep() override {}
  int BeginWait() override { return 0; }
  void EndWait(int) override {}
  void ShowHelp(const platform::HelpRequest&) override {}
  int RunModal(platform::ModalDialog&) override { return 2; }
};

std::string& Folder() {
  static std::string folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  if (!Folder().empty()) std::filesystem::remove_all(Folder(), ec);
}

// The heap held now and the most held since the last meter began.
std::atomic<size_t> heapNow{0};
std::atomic<size_t> heapPeak{0};

void CountAllocated(size_t size) {
  const size_t now = heapNow.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

// A block made before the count began may be freed while it runs; the count never goes below 0.
void CountFreed(size_t size) {
  size_t now = heapNow.load(std::memory_order_relaxed);
  while (
      !heapNow.compare_exchange_weak(now, now - std::min(size, now), std::memory_order_relaxed)) {
  }
}

#ifdef ZEP_FUZZ_HEAP_HOOKS
// With AddressSanitizer its allocation hooks see every block; the free hook runs before the
// block is released, so its size can still be asked for.
void OnMalloc(const volatile void*, size_t size) {
  CountAllocated(size);
}

void OnFree(const volatile void* block) {
  CountFreed(__sanitizer_get_allocated_size(block));
}

bool InstallHeapHooks() {
  return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
}
#endif

}  // namespace

}  // namespace zep_fuzz

#ifndef ZEP_FUZZ_HEAP_HOOKS
// Elsewhere the replay programs count what the global operator new hands out, which is where
// every container of the readers takes its memory; the array and nothrow forms of the standard
// library call these.
void* operator new(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  zep_fuzz::CountAllocated(malloc_usable_size(block));
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  zep_fuzz::CountFreed(malloc_usable_size(block));
  std::free(block);
}

void operator delete(void* block, size_t) noexcept {
  ::operator delete(block);
}
#endif

namespace zep_fuzz {

HeapMeter::HeapMeter() {
#ifdef ZEP_FUZZ_HEAP_HOOKS
  static const bool installed = InstallHeapHooks();
  if (!installed) Fail("the heap hooks cannot be installed");
#endif
  start_ = heapNow.load(std::memory_order_relaxed);
  heapPeak.store(start_, std::memory_order_relaxed);
}

size_t HeapMeter::Peak() const {
  const size_t peak = heapPeak.load(std::memory_order_relaxed);
  return peak > start_ ? peak - start_ : 0;
}

const std::string& Workspace() {
  std::string& folder = Folder();
  if (folder.empty()) {
    static SilentHost host;
    platform::SetHost(&host);
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = base + "/zep-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) Fail("no scratch folder");
    folder = pattern + "/";
    std::atexit(RemoveFolder);
    platform::SetProgramDirectory(folder);
  }
  return folder;
}

std::string WriteInput(const std::string& name, const std::string& bytes) {
  const std::string path = Workspace() + name;
  if (platform::AtomicWriteFile(path, bytes) != platform::dos::kOk) Fail("cannot write the input");
  return path;
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  return WriteInput(name, std::string(reinterpret_cast<const char*>(data), size));
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz harness: %s\n", what);
  std::abort();
}

}  // namespace zep_fuzz
