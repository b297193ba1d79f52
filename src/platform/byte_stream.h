// Little-endian readers and writers of the system's binary files, with lists and typed entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/real48.h"

namespace platform {

// The largest number of entries a list of the system's files may hold.
constexpr int kMaxListEntries = 16380;

// Reads little-endian values from a block of bytes. After the first read that
// runs past the end (or a Fail() of the caller), ok() stays false and every
// further read returns zero or an empty string, so a caller may read a block
// of fields and check once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::string_view bytes) : data_(bytes) {}

  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return ok_ ? data_.size() - pos_ : 0; }
  bool AtEnd() const { return pos_ >= data_.size(); }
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
  // True and the reader unchanged when at least n bytes remain; otherwise the reader fails.
  bool Need(size_t n);

 private:
  std::string_view data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Collects little-endian values into a block of bytes.
class ByteWriter {
 public:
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
  void Bytes(std::string_view s) { out_.append(s); }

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

// Readers of typed entries by their 16-bit type number. Type 0 stands for an
// absent entry; the registry leaves to its caller what that means.
template <class T>
class TypeRegistry {
 public:
  using Reader = std::function<std::unique_ptr<T>(ByteReader&)>;

  void Register(uint16_t type, Reader reader) { readers_[type] = std::move(reader); }
  bool IsRegistered(uint16_t type) const { return readers_.count(type) != 0; }

  enum class Result { Ok, Absent, UnknownType, ReadFailed };
  // Reads a type number and the record of that type.
  Result Read(ByteReader& in, std::unique_ptr<T>& object, uint16_t* typeOut = nullptr) const {
    object.reset();
    const uint16_t type = in.U16();
    if (typeOut) *typeOut = type;
    if (!in.ok()) return Result::ReadFailed;
    if (type == 0) return Result::Absent;
    auto it = readers_.find(type);
    if (it == readers_.end()) return Result::UnknownType;
    object = it->second(in);
    if (!object || !in.ok()) {
      object.reset();  // a record read only in part is no record
      return Result::ReadFailed;
    }
    return Result::Ok;
  }

 private:
  std::map<uint16_t, Reader> readers_;
};

}  // namespace platform
