// Little-endian readers and writers of the system's binary files.
#include "platform/byte_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace platform {

// Moves numbers, strings and list heads between bytes and values, low byte first. A ByteReader
// works on a block in memory or pulls pieces from a source such as FileByteSource, which must be
// opened before it yields bytes and closes its descriptor when it ends. The field readers pass
// through Need, which calls Refill when the buffered bytes do not suffice; a failure then sticks,
// so callers can check once after several fields. ByteWriter appends to one string in the same
// byte order.
FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

int FileByteSource::Open(const std::string& name, uint64_t maxSize) {
  int code = dos::kOk;
  struct stat st;
  fd_ = OpenForReading(name, code, &st);
  if (fd_ < 0) return code;
  size_ = static_cast<uint64_t>(st.st_size);
  if (size_ > maxSize) {
    ::close(fd_);
    // Reset so that the destructor does not close the same descriptor a second time.
    fd_ = -1;
    return kFileTooLarge;
  }
  stamp_ = StampOfOpenFile(fd_, &st);
  return dos::kOk;
}

void CopyBytes(void* to, const void* from, size_t n) {
  std::memcpy(to, from, n);
}

size_t FileByteSource::Read(char* buffer, size_t n) {
  if (fd_ < 0 || error_ != 0) return 0;
  // As many bytes as asked for, fewer only at the end of the file.
  size_t got = 0;
  // One read may deliver less than asked for, and an interrupted one (EINTR) is simply repeated.
  while (got < n) {
    const ssize_t r = ::read(fd_, buffer + got, n - got);
    if (r > 0) {
      got += static_cast<size_t>(r);
    } else if (r == 0) {
      break;
    } else if (errno != EINTR) {
      // An error after some bytes is not recorded; the caller gets those bytes, and a later call
      // meets the error if it persists.
      if (got == 0) error_ = errno == EIO ? dos::kReadError : DosErrorFromErrno(errno);
      break;
    }
  }
  return got;
}

int FileByteSource::ErrorCode() const {
  return error_ != 0 ? error_ : dos::kReadError;
}

ByteReader::ByteReader(ByteSource& source, uint64_t size, size_t piece)
    : size_(size), source_(&source), capacity_(piece > 0 ? piece : 1) {
  // The capacity is at least 1, because a read of 0 bytes would look like the end of the source.
  // The view starts empty, so the first field triggers a refill.
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  data_ = std::string_view(buffer_.get(), 0);
}

bool ByteReader::Refill(size_t n) {
  if (!source_) return false;
  const size_t kept = data_.size() - pos_;
  if (n > capacity_) {
    // A field larger than a piece: the buffer grows to hold it whole.
    auto larger = std::make_unique_for_overwrite<char[]>(n);
    std::memcpy(larger.get(), data_.data() + pos_, kept);
    buffer_ = std::move(larger);
    capacity_ = n;
  } else {
    // The unread bytes may overlap their new place at the front, hence memmove.
    std::memmove(buffer_.get(), data_.data() + pos_, kept);
  }
  // Position() stays the same across the move: base 100 and pos 40 become base 140 and pos 0.
  base_ += pos_;
  pos_ = 0;
  size_t end = kept;
  bool ended = false;
  while (end < n) {
    // Asks for all the free room, not just the n bytes needed, so that many small fields share one
    // read.
    const size_t got = source_->Read(buffer_.get() + end, capacity_ - end);
    if (got == 0) {
      ended = true;
      break;
    }
    end += got;
  }
  // Set even when the source ended early, so Peek can still hand out the rest.
  data_ = std::string_view(buffer_.get(), end);
  return !ended;
}

const char* ByteReader::Take(size_t n) {
  if (!Need(n)) return nullptr;
  const char* p = data_.data() + pos_;
  pos_ += n;
  return p;
}

size_t ByteReader::ReadInto(char* to, size_t n) {
  if (!ok_) return 0;
  // With 30 of 100 bytes buffered, pos_ advances by 30 and base_ by 70, and Position() by 100 in
  // all.
  const size_t buffered = std::min(n, data_.size() - pos_);
  std::memcpy(to, data_.data() + pos_, buffered);
  pos_ += buffered;
  size_t got = buffered;
  if (source_) {
    while (got < n) {
      const size_t read = source_->Read(to + got, n - got);
      if (read == 0) break;
      got += read;
    }
    // The bytes read past the buffer count as read before its (now used up) piece.
    base_ += got - buffered;
  }
  if (got < n) ok_ = false;
  return got;
}

std::string_view ByteReader::Peek(size_t n) {
  // Refill is called directly because Need would fail the reader when fewer than n bytes are left.
  if (ok_ && data_.size() - pos_ < n) Refill(n);
  return data_.substr(pos_, std::min(n, data_.size() - pos_));
}

uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t ByteReader::U16() {
  if (!Need(2)) return 0;
  // Read as unsigned bytes, since a signed char from 0x80 up would spread its sign into the high
  // byte. The bytes 34 12 give 0x1234.
  const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
  pos_ += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::U32() {
  if (!Need(4)) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
  pos_ += 4;
  // Each byte is widened before its shift; as an int, the top byte could reach the sign bit.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

double ByteReader::Real() {
  if (!Need(6)) return 0.0;
  const double value = ReadReal48(reinterpret_cast<const uint8_t*>(data_.data() + pos_));
  pos_ += 6;
  return value;
}

std::string ByteReader::ShortString() {
  const uint8_t length = U8();
  // If the length could not be read it is 0 and the reader has failed, so the result is empty.
  return Bytes(length);
}

std::string ByteReader::LongString() {
  const uint16_t length = U16();
  return Bytes(length);
}

std::string ByteReader::Bytes(size_t n) {
  if (!Need(n)) return std::string();
  std::string out(data_.substr(pos_, n));
  pos_ += n;
  return out;
}

void ByteReader::Skip(size_t n) {
  // Over a source the skipped bytes pass through the buffer, which grows when n exceeds its
  // capacity.
  if (Need(n)) pos_ += n;
}

void ByteWriter::U16(uint16_t v) {
  out_.push_back(static_cast<char>(v & 0xFF));
  out_.push_back(static_cast<char>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::Real(double v) {
  const Real48 r = DoubleToReal48(v);
  for (const uint8_t b : r) out_.push_back(static_cast<char>(b));
}

void ByteWriter::Bytes(std::string_view s) {
  out_.append(s);
}

void ByteWriter::ShortString(std::string_view s) {
  // Cut before the length is written, so that the length byte matches the characters that follow:
  // 300 become 255.
  if (s.size() > 255) s = s.substr(0, 255);
  U8(static_cast<uint8_t>(s.size()));
  out_.append(s);
}

void ByteWriter::LongString(std::string_view s) {
  if (s.size() > 65535) s = s.substr(0, 65535);
  U16(static_cast<uint16_t>(s.size()));
  out_.append(s);
}

bool ReadListHeader(ByteReader& in, ListHeader& header, size_t minEntrySize) {
  header.Count = in.I16();
  header.Limit = in.I16();
  header.Delta = in.I16();
  if (!in.ok()) return false;
  // The negative test comes first, as a negative count would turn into a huge size_t in the
  // product.
  if (header.Count < 0 || header.Count > kMaxListEntries ||
      static_cast<size_t>(header.Count) * minEntrySize > in.Remaining()) {
    in.Fail();
    return false;
  }
  return true;
}

void WriteListHeader(ByteWriter& out, const ListHeader& header) {
  out.I16(header.Count);
  out.I16(header.Limit);
  out.I16(header.Delta);
}

// A list grows by delta whenever an entry is added to a full list, so its
// capacity is the first of initial, initial + delta, ... that holds count.
int16_t GrownLimit(int count, int initial, int delta) {
  int limit = initial;
  if (count > limit) {
    // Without a positive step the formula below would divide by zero or shrink the list, so the
    // limit is just the count.
    if (delta <= 0) {
      limit = count;
    } else {
      // Rounds the shortfall up to whole steps: count 33 from 20 by 10 lacks 13, which makes two
      // steps and a limit of 40.
      limit += (count - limit + delta - 1) / delta * delta;
    }
  }
  if (limit > kMaxListEntries) limit = kMaxListEntries;
  if (limit < 0) limit = 0;
  return static_cast<int16_t>(limit);
}

}  // namespace platform
