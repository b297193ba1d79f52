// Writing into pipes: a pipe without a reader is waited for, as command-line programs do, or
// refused at once where waiting would freeze the windows.
#include "platform/file_targets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/test_host.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::ScratchDir;

// Everything a reader of the pipe gets until the writer closes it.
std::string ReadPipe(const std::string& fifo) {
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  std::string got;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return got;
}

TEST(PipeTargets, APipeWithoutAReaderIsRefusedAtOnceOrWaitedFor) {
  ScratchDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  SetWaitForPipeReaders(false);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WriteIntoStream(fifo, "text"), dos::kNoReader);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

  // Once a reader is there, more than a pipe holds arrives whole: the writes block again.
  const std::string large(1 << 20, 'x');
  auto reader = std::async(std::launch::async, ReadPipe, fifo);
  int code = dos::kNoReader;
  for (int attempt = 0; attempt < 500 && code == dos::kNoReader; ++attempt) {
    code = WriteIntoStream(fifo, large);
    if (code == dos::kNoReader) std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(code, dos::kOk);
  EXPECT_EQ(reader.get(), large);

  // Waiting, as the tool does: the writer waits until a reader comes.
  SetWaitForPipeReaders(true);
  auto writer = std::async(std::launch::async, WriteIntoStream, fifo, std::string("later"));
  EXPECT_EQ(writer.wait_for(200ms), std::future_status::timeout);
  EXPECT_EQ(ReadPipe(fifo), "later");
  EXPECT_EQ(writer.get(), dos::kOk);
}

}  // namespace
}  // namespace platform
