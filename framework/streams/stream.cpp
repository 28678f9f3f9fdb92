/*
 * Builds typed values and length-prefixed strings on the derived stream's Read and Write. Numbers
 * pass through ReadLittleEndian and WriteLittleEndian, which work by shifts and so do not depend
 * on the processor's byte order; signed and float values are converted to or from unsigned bits
 * around them. The string readers fetch the prefix with Read itself, to check its count, and leave
 * the body to ReadBody.
 */
#include "framework/streams/stream.h"

#include <algorithm>
#include <bit>
#include <new>

std::uint32_t NyxStream::IsEof() const { return eof_; }

std::uint32_t NyxStream::ReadLittleEndian(int width) {
  // The zeros stand for bytes a short read does not deliver: if only 34 12 arrive of a 4-byte
  // value, the result is 0x1234. The width must not exceed 4.
  std::uint8_t bytes[4] = {};
  Read(bytes, static_cast<std::uint32_t>(width));
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

std::uint32_t NyxStream::WriteLittleEndian(std::uint32_t value, int width) {
  std::uint8_t bytes[4];
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return Write(bytes, static_cast<std::uint32_t>(width));
}

std::uint8_t NyxStream::Read8() { return static_cast<std::uint8_t>(ReadLittleEndian(1)); }
std::uint32_t NyxStream::Write8(std::uint32_t value) { return WriteLittleEndian(value, 1); }
std::uint16_t NyxStream::Read16() { return static_cast<std::uint16_t>(ReadLittleEndian(2)); }
std::uint32_t NyxStream::Write16(std::uint32_t value) { return WriteLittleEndian(value, 2); }
std::uint32_t NyxStream::Read32() { return ReadLittleEndian(4); }
std::uint32_t NyxStream::Write32(std::uint32_t value) { return WriteLittleEndian(value, 4); }

std::int16_t NyxStream::ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2)); }
std::uint32_t NyxStream::WriteInt16(std::int16_t value) {
  return WriteLittleEndian(static_cast<std::uint16_t>(value), 2);
}
std::int32_t NyxStream::ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }
std::uint32_t NyxStream::WriteInt32(std::int32_t value) {
  return WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}
float NyxStream::ReadFloat32() { return std::bit_cast<float>(ReadLittleEndian(4)); }
std::uint32_t NyxStream::WriteFloat32(float value) {
  return WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

// The body is read in pieces into a string that grows as bytes arrive, so a
// damaged length prefix (up to 4 GiB) costs no more memory than the bytes
// the stream actually holds.
std::string NyxStream::ReadBody(std::uint32_t length) {
  constexpr std::uint32_t kPiece = 1u << 20;
  std::string text;
  try {
    std::uint32_t got = 0;
    // Runs once even for length 0, asking Read for 0 bytes. A length of 2,500,000 is taken as two
    // pieces of 1,048,576 bytes and one of 402,848.
    do {
      const std::uint32_t want = std::min(length - got, kPiece);
      text.resize(got + want);
      // A short piece drops the pieces before it too, so no partial string is returned, though the
      // stream has moved past those bytes.
      if (Read(text.data() + got, want) != want) return {};
      got += want;
    } while (got < length);
  } catch (const std::bad_alloc&) {
    return {};
  }
  return text;
}

std::string NyxStream::ReadString32() {
  std::uint8_t prefix[4];
  if (Read(prefix, 4) != 4) return {};
  // The top byte is widened to unsigned first, since as an int a value of 0x80 or more would be
  // shifted into the sign bit.
  const std::uint32_t length = prefix[0] | (prefix[1] << 8) | (prefix[2] << 16) |
                               (static_cast<std::uint32_t>(prefix[3]) << 24);
  return ReadBody(length);
}

std::string NyxStream::ReadString16() {
  std::uint8_t prefix[2];
  if (Read(prefix, 2) != 2) return {};
  return ReadBody(static_cast<std::uint32_t>(prefix[0] | (prefix[1] << 8)));
}

void NyxStream::WriteString32(const std::string& text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  WriteLittleEndian(length, 4);
  Write(text.data(), length);
}

void NyxStream::WriteString16(const std::string& text) {
  // A text of 65,537 bytes gives a length of 1, and one byte follows.
  const auto length = static_cast<std::uint16_t>(text.size());
  WriteLittleEndian(length, 2);
  Write(text.data(), length);
}
