// The file stream that keeps its file name and reports its first error once to the user.
#include "core/common/named_stream.h"

#include <algorithm>
#include <utility>

#include "core/common/file_services.h"
#include "core/common/messages.h"
#include "platform/files.h"

namespace zep {

TNamedBufStream::TNamedBufStream(std::string fileName, Mode mode)
    : fileName_(std::move(fileName)), mode_(mode) {}

bool TNamedBufStream::Good() const {
  if (errorCode_ != 0) return false;
  return mode_ != Mode::Read || in_.ok();
}

void TNamedBufStream::ClearError() {
  errorCode_ = 0;
  if (mode_ == Mode::Read && !in_.ok()) {
    // A fresh reader at the place the failed one had reached.
    const size_t pos = std::min(in_.Position(), bytes_.size());
    in_ = platform::ByteReader(bytes_);
    in_.Skip(pos);
  }
}

bool TNamedBufStream::Open() {
  if (mode_ != Mode::Read) return false;
  // Names are found without regard to case.
  const int code = platform::ReadWholeFile(platform::ResolvePath(fileName_), bytes_);
  in_ = platform::ByteReader(bytes_);
  if (code != platform::dos::kOk) {
    bytes_.clear();
    in_ = platform::ByteReader(bytes_);
    Report(code);
    return false;
  }
  return true;
}

void TNamedBufStream::CheckRead() {
  if (!in_.ok()) Report(platform::dos::kReadError);
}

void TNamedBufStream::Report(int code) {
  if (code == platform::dos::kOk) return;
  if (errorCode_ == 0) errorCode_ = code;
  // After an error every further read returns nothing.
  in_.Fail();
  if (reported_) return;
  reported_ = true;
  // The user is shown the file's real name, which may differ in case from the one asked for.
  IOErrorRetry(code, platform::ResolvePath(fileName_));
}

bool TNamedBufStream::Commit() {
  if (mode_ != Mode::Write || errorCode_ != 0) return false;
  // The whole atomic write (temporary file, flush, rename) is repeated while the user asks for
  // it; giving up tells him the file was not saved.
  const std::string path = platform::ResolvePath(fileName_);
  const int code = WriteFileAtomically(path, out_.Data(), NotSavedNotice::Show);
  if (code == platform::dos::kOk) return true;
  errorCode_ = code;
  reported_ = true;
  return false;
}

}  // namespace zep
