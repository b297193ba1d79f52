// Little-endian readers (of memory or of a file in pieces) and writers, and list heads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/real48.h"

namespace platform {

// The largest number of entries a list of the system's files may hold.
constexpr int kMaxListEntries = 16380;

// Where a ByteReader takes its bytes from when they are not all in memory: a file read piece by
// piece, so that a large file is parsed without a second copy of it beside what is made of it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes into buffer. The number read; 0 at the end of the source or on an error.
  virtual size_t Read(char* buffer, size_t n) = 0;
};

// A file as a ByteSource.
class FileByteSource : public ByteSource {
 public:
  FileByteSource() = default;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  ~FileByteSource() override;

  // Opens the file for reading; the DOS error code, dos::kOk when it is open.
  // Only a regular file is opened (see OpenForReading), and none larger than
  // maxSize (kFileTooLarge).
  int Open(const std::string& name, uint64_t maxSize = UINT64_MAX);
  // The file's length when it was opened.
  uint64_t Size() const { return size_; }
  // The stamp of the file as it was opened (see StampOfFile): of the very file that is read.
  FileStamp Stamp() const { return stamp_; }
  size_t Read(char* buffer, size_t n) override;
  // The DOS code of a failed read; dos::kReadError when the file only ended too soon.
  int ErrorCode() const;
  // Whether a read failed (rather than the file ending).
  bool ReadFailed() const { return error_ != 0; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  FileStamp stamp_;
  int error_ = 0;
};

// Reads little-endian values from a block of bytes in memory, or from a ByteSource through a
// buffer of one piece. After the first read that runs past the end (or a Fail() of the caller),
// ok() stays false and every further read returns zero or an empty string, so a caller may read
// a block of fields and check once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::string_view bytes) : data_(bytes), size_(bytes.size()) {}
  // A reader of size bytes from source, taken in pieces of at least piece bytes. The size is the
  // source's length as far as it is known: Remaining() and the list checks rely on it.
  ByteReader(ByteSource& source, uint64_t size, size_t piece = 64 * 1024);
  ByteReader(ByteReader&&) = default;
  ByteReader& operator=(ByteReader&&) = default;

  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  // The number of bytes read so far.
  size_t Position() const { return base_ + pos_; }
  size_t Remaining() const {
    return ok_ && size_ > Position() ? static_cast<size_t>(size_ - Position()) : 0;
  }
  bool AtEnd() const { return Position() >= size_; }
  // The bytes of a reader over a block in memory (a reader over a source: its current piece).
  std::string_view Data() const { return data_; }

  uint8_t U8();
  int8_t I8() { return static_cast<int8_t>(U8()); }
  uint16_t U16();
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  double Real();  // a Real48
  // A length byte and that many characters.
  std::string ShortString();
  // A uint16 length and that many characters.
  std::string LongString();
  // Exactly n bytes, or an empty string and the reader failed.
  std::string Bytes(size_t n);
  void Skip(size_t n);
  // The next n bytes in one piece, valid until the next read; nullptr and the reader failed
  // when fewer remain.
  const char* Take(size_t n);
  // Copies the next n bytes to to, those not yet in the buffer straight from the source, so
  // that a large block is read once into its place. The number copied; fewer than n only at the
  // end of the bytes, and then the reader failed.
  size_t ReadInto(char* to, size_t n);
  // Up to n bytes from the current place on, fewer only at the end; the reader does not move.
  std::string_view Peek(size_t n);
  // True and the reader unchanged when at least n bytes remain; otherwise the reader fails.
  bool Need(size_t n) {
    if (!ok_) return false;
    if (data_.size() - pos_ >= n || Refill(n)) return true;
    ok_ = false;
    return false;
  }

 private:
  // Moves the unread bytes to the front of the buffer and reads from the source until n bytes
  // are there; false when the source ends first (or there is none).
  bool Refill(size_t n);

  std::string_view data_;
  size_t pos_ = 0;
  bool ok_ = true;
  uint64_t size_ = 0;
  // For a reader over a source: the bytes read before the current piece, and its buffer.
  size_t base_ = 0;
  ByteSource* source_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
};

// Copies n bytes through the C library's memcpy. A copy of a fixed size of several hundred
// bytes, such as a plan row, is made inline by the compiler with a string instruction that is
// slower than the library's vector copy; called from outside, the size is not known here.
void CopyBytes(void* to, const void* from, size_t n);

// Collects little-endian values into a block of bytes.
class ByteWriter {
 public:
  // Makes room for n bytes in all, so that a writer that knows its size grows only once.
  void Reserve(size_t n) { out_.reserve(n); }
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void U16(uint16_t v);
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Real(double v);
  // A length byte and the characters; text beyond 255 characters is cut.
  void ShortString(std::string_view s);
  void LongString(std::string_view s);
  // Out of line, so that a block of a fixed size is copied by the library too (see CopyBytes).
  void Bytes(std::string_view s);

  // Appends the n bytes at from and returns where they begin, for the caller to change some of
  // them in place; valid until the next write.
  char* Append(const void* from, size_t n) {
    out_.append(static_cast<const char*>(from), n);
    return out_.data() + out_.size() - n;
  }

  const std::string& Data() const { return out_; }
  std::string Take() { return std::move(out_); }
  size_t Size() const { return out_.size(); }

 private:
  std::string out_;
};

// The head of a stored list: Count, Limit and Delta, each int16.
struct ListHeader {
  int16_t Count = 0;
  int16_t Limit = 0;
  int16_t Delta = 0;
};

// Reads a list head. It fails the reader when the count is negative, beyond
// kMaxListEntries, or when count × minEntrySize exceeds the bytes that remain,
// so no caller allocates for entries that are not there.
bool ReadListHeader(ByteReader& in, ListHeader& header, size_t minEntrySize);
void WriteListHeader(ByteWriter& out, const ListHeader& header);
// The capacity a list of count entries has grown to from an initial capacity
// in steps of delta (the lists this program creates: 20 and 10), at most kMaxListEntries.
int16_t GrownLimit(int count, int initial = 20, int delta = 10);

}  // namespace platform
