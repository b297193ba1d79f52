// Reading keys of a settings file as large as 4 MiB, as every command of the tool does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile.h"

namespace {

// A settings file of many sections whose wanted key comes last, written once.
const std::string& LargeSettingsFile() {
  static const std::string name = [] {
    std::string path = (std::filesystem::temp_directory_path() / "zep-bench-XXXXXX").string();
    if (!::mkdtemp(path.data())) std::abort();
    path += "/ZEPW.INI";
    std::ofstream out(path, std::ios::binary);
    size_t size = 0;
    for (int section = 0; size < (4u << 20); ++section) {
      const std::string text = "[Abschnitt" + std::to_string(section) +
                               "]\r\nSchluessel=ein Wert mit etwas Text\r\nZweiter=42\r\n";
      out << text;
      size += text.size();
    }
    out << "[Schrift]\r\nGroesse=12\r\n";
    return path;
  }();
  return name;
}

void BM_ReadKeyOfLargeSettingsFile(benchmark::State& state) {
  const std::string& file = LargeSettingsFile();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::GetProfileInt(file, "Schrift", "Groesse", 0));
  }
}
BENCHMARK(BM_ReadKeyOfLargeSettingsFile)->Unit(benchmark::kMicrosecond);

}  // namespace
