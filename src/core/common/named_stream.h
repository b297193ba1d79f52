// The file stream that keeps its file name and reports its first error once to the user.
#pragma once

#include <string>

#include "platform/byte_stream.h"

namespace zep {

// Reading: the whole file is read at Open; a short read later (a damaged
// file) is reported once as a read error with the file name, and every
// further read returns nothing. A reading error goes through IOErrorRetry
// once; the answer is not used, since the bytes read so far are all there is.
// Writing: the bytes are collected and written atomically by Commit, which
// writes the whole file again while the user answers the error with retry,
// and tells him that the file was not saved when he gives up.
class TNamedBufStream {
 public:
  enum class Mode { Read, Write };

  TNamedBufStream(std::string fileName, Mode mode);
  // The reader looks into the stream's own bytes, so a stream is neither copied nor moved.
  TNamedBufStream(const TNamedBufStream&) = delete;
  TNamedBufStream& operator=(const TNamedBufStream&) = delete;

  const std::string& FileName() const { return fileName_; }
  // True when no error has happened.
  bool Good() const;
  // The first error's DOS code, 0 when none.
  int ErrorCode() const { return errorCode_; }
  // Clears the error state (the error stays reported).
  void ClearError();

  // Reading: opens and reads the file; false (and reported) on an error.
  bool Open();
  platform::ByteReader& In() { return in_; }
  // Reports a failed reader (a short read) or any other error code once.
  void CheckRead();
  void Report(int code);

  // Writing.
  platform::ByteWriter& Out() { return out_; }
  // Writes the collected bytes atomically, again while the user asks to retry; false when he
  // gave up (he has been told that the file was not saved).
  bool Commit();

 private:
  std::string fileName_;
  Mode mode_;
  std::string bytes_;
  platform::ByteReader in_;
  platform::ByteWriter out_;
  int errorCode_ = 0;
  bool reported_ = false;
};

}  // namespace zep
