// Little-endian reading and writing, in memory and in pieces, short reads and list heads.
#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

TEST(ByteStream, WriterAndReaderAgreeOnEveryType) {
  ByteWriter out;
  out.U8(0xFE);
  out.I8(-2);
  out.U16(0xBEEF);
  out.I16(-12345);
  out.U32(0xDEADBEEF);
  out.I32(-2000000000);
  out.Real(-1.5);
  out.ShortString("Abteilung");
  out.LongString(std::string(300, 'x'));
  out.Bytes("\x1A");
  EXPECT_EQ(out.Size(), 1u + 1 + 2 + 2 + 4 + 4 + 6 + 10 + 302 + 1);

  ByteReader in(out.Data());
  EXPECT_EQ(in.U8(), 0xFE);
  EXPECT_EQ(in.I8(), -2);
  EXPECT_EQ(in.U16(), 0xBEEF);
  EXPECT_EQ(in.I16(), -12345);
  EXPECT_EQ(in.U32(), 0xDEADBEEFu);
  EXPECT_EQ(in.I32(), -2000000000);
  EXPECT_EQ(in.Real(), -1.5);
  EXPECT_EQ(in.ShortString(), "Abteilung");
  EXPECT_EQ(in.LongString(), std::string(300, 'x'));
  EXPECT_EQ(in.Bytes(1), "\x1A");
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.AtEnd());
}

// A source that hands out at most step bytes per read, as a pipe or a slow file may.
class DribblingSource : public ByteSource {
 public:
  DribblingSource(std::string bytes, size_t step) : bytes_(std::move(bytes)), step_(step) {}
  size_t Read(char* buffer, size_t n) override {
    const size_t got = std::min({n, step_, bytes_.size() - pos_});
    bytes_.copy(buffer, got, pos_);
    pos_ += got;
    return got;
  }

 private:
  std::string bytes_;
  size_t step_;
  size_t pos_ = 0;
};

// A reader over a source reads what a reader over the same bytes in memory reads, whatever the
// piece size, including fields that span two pieces or are larger than a piece.
TEST(ByteStream, ReaderOverASourceReadsInPieces) {
  ByteWriter out;
  out.U16(0xBEEF);
  out.Real(-1.5);
  out.ShortString("Abteilung");
  out.LongString(std::string(300, 'x'));
  out.U32(0xDEADBEEF);
  out.Bytes("tail");
  const std::string bytes = out.Take();
  for (size_t piece : {1u, 7u, 64u, 65536u}) {
    for (size_t step : {1u, 5u, 100000u}) {
      SCOPED_TRACE(testing::Message() << "piece " << piece << ", step " << step);
      DribblingSource source(bytes, step);
      ByteReader in(source, bytes.size(), piece);
      EXPECT_EQ(in.Remaining(), bytes.size());
      EXPECT_EQ(in.Peek(3), bytes.substr(0, 3));
      EXPECT_EQ(in.Position(), 0u);
      EXPECT_EQ(in.U16(), 0xBEEF);
      EXPECT_EQ(in.Real(), -1.5);
      EXPECT_EQ(in.ShortString(), "Abteilung");
      EXPECT_EQ(in.LongString(), std::string(300, 'x'));
      EXPECT_EQ(in.Position(), 2u + 6 + 10 + 302);
      EXPECT_EQ(in.U32(), 0xDEADBEEFu);
      const char* tail = in.Take(4);
      ASSERT_NE(tail, nullptr);
      EXPECT_EQ(std::string(tail, 4), "tail");
      EXPECT_TRUE(in.ok());
      EXPECT_TRUE(in.AtEnd());
      EXPECT_EQ(in.Peek(1), "");
      EXPECT_EQ(in.Take(1), nullptr);
      EXPECT_FALSE(in.ok());
    }
  }
}

// The length a source claims is what the list checks count on; a source that ends before it
// fails the reader at the first read past its real end.
TEST(ByteStream, ReaderOverASourceThatEndsEarly) {
  ByteWriter out;
  WriteListHeader(out, ListHeader{3, 20, 10});
  out.Bytes(std::string(10, 'a'));
  DribblingSource source(out.Data(), 4);
  ByteReader in(source, out.Size() + 100, 8);
  ListHeader header;
  ASSERT_TRUE(ReadListHeader(in, header, 8));  // 24 bytes are promised, 110 claimed
  EXPECT_EQ(in.Bytes(10), std::string(10, 'a'));
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.ok());

  DribblingSource shortSource(out.Data(), 4);
  ByteReader listed(shortSource, out.Size(), 8);
  EXPECT_FALSE(ReadListHeader(listed, header, 8));  // 3 × 8 bytes are more than the 10 there
}

TEST(ByteStream, NumbersAreLittleEndian) {
  ByteWriter out;
  out.U16(0x1234);
  out.I32(-2);
  EXPECT_EQ(out.Data(), std::string("\x34\x12\xFE\xFF\xFF\xFF", 6));
  ByteReader in(std::string_view("\x01\x02\x03\x04", 4));
  EXPECT_EQ(in.U32(), 0x04030201u);
}

TEST(ByteStream, ShortStringIsCutAt255Characters) {
  ByteWriter out;
  out.ShortString(std::string(300, 'a'));
  EXPECT_EQ(out.Size(), 256u);
  EXPECT_EQ(static_cast<uint8_t>(out.Data()[0]), 255);
}

TEST(ByteStream, AShortReadFailsTheReaderForGood) {
  ByteReader in(std::string_view("\x01\x02\x03", 3));
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.U32(), 0u);  // two bytes short
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.Position(), 2u);
  EXPECT_EQ(in.Remaining(), 0u);
  // The byte that is left is not handed out after the failure.
  EXPECT_EQ(in.U8(), 0);
  EXPECT_EQ(in.ShortString(), "");
  EXPECT_EQ(in.Real(), 0.0);
  EXPECT_FALSE(in.ok());
}

TEST(ByteStream, AStringLongerThanTheRestFails) {
  const struct {
    std::string bytes;
    bool longString;
  } cases[] = {
      {std::string("\x05"
                   "abcd",
                   5),
       false},
      {std::string("\x05\x00"
                   "abcd",
                   6),
       true},
      {std::string("\x05", 1), true},  // even the length is cut off
      {std::string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    ByteReader in(c.bytes);
    EXPECT_EQ(c.longString ? in.LongString() : in.ShortString(), "");
    EXPECT_FALSE(in.ok());
  }
}

TEST(ByteStream, NeedAndSkip) {
  ByteReader in(std::string_view("abcdef", 6));
  EXPECT_TRUE(in.Need(6));
  EXPECT_EQ(in.Position(), 0u);
  in.Skip(4);
  EXPECT_EQ(in.Bytes(2), "ef");
  EXPECT_TRUE(in.ok());
  EXPECT_FALSE(in.Need(1));
  EXPECT_FALSE(in.ok());
}

std::string ListHead(int16_t count, size_t entryBytes) {
  ByteWriter out;
  WriteListHeader(out, ListHeader{count, 20, 10});
  out.Bytes(std::string(entryBytes, '\0'));
  return out.Take();
}

TEST(ByteStream, ListHeaderChecksCountAgainstLimitAndBytes) {
  const struct {
    const char* what;
    std::string bytes;
    size_t minEntrySize;
    bool ok;
  } cases[] = {
      {"empty list", ListHead(0, 0), 8, true},
      {"entries fill the rest", ListHead(3, 24), 8, true},
      {"entries exceed the rest", ListHead(3, 23), 8, false},
      {"negative count", ListHead(-1, 0), 0, false},
      {"largest count", ListHead(16380, 16380), 1, true},
      {"count beyond the limit", ListHead(16381, 16381), 1, false},
      {"head cut off", std::string("\x01\x00\x14", 3), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteReader in(c.bytes);
    ListHeader header;
    EXPECT_EQ(ReadListHeader(in, header, c.minEntrySize), c.ok);
    EXPECT_EQ(in.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(header.Limit, 20);
      EXPECT_EQ(header.Delta, 10);
    }
  }
}

TEST(ByteStream, GrownLimit) {
  const struct {
    int count;
    int16_t limit;
  } cases[] = {{0, 20},  {1, 20},        {20, 20},       {21, 30},      {30, 30},
               {31, 40}, {16379, 16380}, {16380, 16380}, {20000, 16380}};
  for (const auto& c : cases) {
    EXPECT_EQ(GrownLimit(c.count), c.limit) << c.count;
  }
  EXPECT_EQ(GrownLimit(6, 5, 3), 8);
}

}  // namespace
}  // namespace platform
