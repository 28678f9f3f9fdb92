// The typed values and strings that every stream builds on Read and Write,
// exercised over memory streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/streams/memory_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A stream over a copy of bytes that the test keeps alive.
struct Source {
  // The parameter is moved into bytes before Open runs, so the stream covers storage that lives as
  // long as the Source.
  explicit Source(Bytes data) : bytes(std::move(data)) {
    stream.Open(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }
  Bytes bytes;
  NyxMemoryStream stream;
};

// A stream that records what is written to it.
struct Sink {
  // The 0xCC fill makes bytes that were never written stand out from written zeros.
  explicit Sink(std::size_t capacity = 256) : bytes(capacity, 0xCC) {
    stream.Open(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }
  // The position marks the end of what was written, so this holds only until the test seeks.
  Bytes Written() { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(stream.Tell())); }
  Bytes bytes;
  NyxMemoryStream stream;
};

TEST(StreamTypedValues, ReadsAreLittleEndian) {
  Source source({0x34, 0x12, 0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
                 0x00, 0x00, 0xC0, 0x3F, 0x9A});
  EXPECT_EQ(source.stream.Read16(), 0x1234);
  EXPECT_EQ(source.stream.Read32(), 0x11223344u);
  EXPECT_EQ(source.stream.ReadInt16(), -2);
  EXPECT_EQ(source.stream.ReadInt32(), -2);
  // 00 00 C0 3F is 0x3FC00000, the IEEE 754 single for 1.5; the value is exact, so plain equality
  // works.
  EXPECT_EQ(source.stream.ReadFloat32(), 1.5f);
  EXPECT_EQ(source.stream.Read8(), 0x9A);
}

TEST(StreamTypedValues, WritesAreLittleEndianAndReturnTheCount) {
  Sink sink;
  EXPECT_EQ(sink.stream.Write8(0x1AB), 1u);  // the low byte only
  // Only the low 16 bits go out: 0xABCD1234 leaves 34 12.
  EXPECT_EQ(sink.stream.Write16(0xABCD1234), 2u);
  EXPECT_EQ(sink.stream.Write32(0x11223344), 4u);
  EXPECT_EQ(sink.stream.WriteInt16(-2), 2u);
  EXPECT_EQ(sink.stream.WriteInt32(-2), 4u);
  EXPECT_EQ(sink.stream.WriteFloat32(1.5f), 4u);
  EXPECT_EQ(sink.Written(), (Bytes{0xAB, 0x34, 0x12, 0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFE,
                                   0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
}

TEST(StreamTypedValues, ShortTransfersShowInTheCountAndReadAsZero) {
  Sink sink(3);
  // Three of the four bytes fit, and the returned count is what tells the caller so.
  EXPECT_EQ(sink.stream.Write32(0x11223344), 3u);
  EXPECT_EQ(sink.stream.Write8(0x55), 0u);

  Source source({0x34});
  // The missing bytes read as zeros, and as the low byte comes first, the one present gives 0x34,
  // not 0x34000000.
  EXPECT_EQ(source.stream.Read32(), 0x34u);
  EXPECT_EQ(source.stream.Read16(), 0u);
}

TEST(StreamStrings, ReadString32Table) {
  struct Case {
    const char* name;
    Bytes input;
    std::string expected;
  };
  // A string cut short comes back empty, not as the part that was there. Zero bytes need the
  // counted std::string constructor, as one taking only the literal would end at the first of
  // them.
  const Case cases[] = {
      {"zero bytes count as characters", {0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42},
       std::string("A\0B", 3)},
      {"short body", {0x05, 0x00, 0x00, 0x00, 0x41, 0x42}, ""},
      {"short prefix", {0x02, 0x00}, ""},
      {"empty string", {0x00, 0x00, 0x00, 0x00, 0x41}, ""},
      {"huge length over a few bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x42}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source source(c.input);
    EXPECT_EQ(source.stream.ReadString32(), c.expected);
  }
}

TEST(StreamStrings, ReadString16Table) {
  struct Case {
    const char* name;
    Bytes input;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", {0x02, 0x00, 0x95, 0x5C, 0x41}, "\x95\x5C"},
      {"short body", {0x03, 0x00, 0x41, 0x42}, ""},
      {"short prefix", {0x02}, ""},
      {"largest length over a few bytes", {0xFF, 0xFF, 0x41}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source source(c.input);
    EXPECT_EQ(source.stream.ReadString16(), c.expected);
  }
}

TEST(StreamStrings, LongStringsRoundTripThroughBothForms) {
  std::string text(3u << 20, '\0');  // longer than one read piece
  // As a char, i * 7 alone repeats every 256 bytes; i / 251 breaks that, so a piece read from the
  // wrong place can show.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + i / 251);
  const std::string short_text = text.substr(0, 65535);
  // Room for exactly the two prefixes and bodies, so the last read ends on the last byte and the
  // end flag is expected then.
  Sink sink(4 + text.size() + 2 + short_text.size());
  sink.stream.WriteString32(text);
  sink.stream.WriteString16(short_text);
  ASSERT_EQ(sink.stream.Seek(0), 1);
  // Compared as booleans: a mismatch of megabytes is no use printed.
  EXPECT_TRUE(sink.stream.ReadString32() == text);
  EXPECT_TRUE(sink.stream.ReadString16() == short_text);
  EXPECT_EQ(sink.stream.IsEof(), 1u);
}

TEST(StreamStrings, WriteString16CutsTheLengthToSixteenBits) {
  std::string text(70000, 'x');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i);
  // Large enough for all 70000 characters, so the cut comes from the length and not from the
  // buffer.
  Sink sink(80000);
  sink.stream.WriteString16(text);
  const Bytes written = sink.Written();
  // 70000 - 65536 = 4464 = 0x1170, stored as 70 11; the body is cut along with the prefix.
  ASSERT_EQ(written.size(), 2u + 4464u);
  EXPECT_EQ(written[0], 0x70);
  EXPECT_EQ(written[1], 0x11);
  EXPECT_EQ(std::string(written.begin() + 2, written.end()), text.substr(0, 4464));
}

TEST(StreamStrings, WriteString32WritesPrefixThenBytes) {
  Sink sink;
  sink.stream.WriteString32(std::string("A\0B", 3));
  EXPECT_EQ(sink.Written(), (Bytes{0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42}));
}

}  // namespace
