// Little-endian readers and writers of the system's binary files.
#include "platform/byte_stream.h"

namespace platform {

bool ByteReader::Need(size_t n) {
  if (!ok_) return false;
  if (data_.size() - pos_ < n) {
    ok_ = false;
    return false;
  }
  return true;
}

uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t ByteReader::U16() {
  if (!Need(2)) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
  pos_ += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::U32() {
  if (!Need(4)) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
  pos_ += 4;
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

double ByteReader::Real() {
  if (!Need(6)) return 0.0;
  Real48 r;
  for (auto& b : r) b = static_cast<uint8_t>(data_[pos_++]);
  return Real48ToDouble(r);
}

std::string ByteReader::ShortString() {
  const uint8_t length = U8();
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

void ByteWriter::ShortString(std::string_view s) {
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
    if (delta <= 0) {
      limit = count;
    } else {
      limit += (count - limit + delta - 1) / delta * delta;
    }
  }
  if (limit > kMaxListEntries) limit = kMaxListEntries;
  if (limit < 0) limit = 0;
  return static_cast<int16_t>(limit);
}

}  // namespace platform
