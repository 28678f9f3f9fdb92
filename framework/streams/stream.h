#pragma once
// The abstract byte stream: four primitive transfers that every stream
// provides, and on top of them little-endian typed values and strings with a
// length prefix. Streams never throw: a shortage shows in the byte counts.
#include <cstdint>
#include <string>

class NyxStream {
 public:
  NyxStream() = default;
  NyxStream(const NyxStream&) = delete;
  NyxStream& operator=(const NyxStream&) = delete;
  virtual ~NyxStream() = default;

  // 1 at construction; each stream sets and clears it by its own rules.
  virtual std::uint32_t IsEof() const;

  // Copy up to n bytes; the result is the number copied.
  virtual std::uint32_t Read(void* dst, std::uint32_t n) = 0;
  virtual std::uint32_t Write(const void* src, std::uint32_t n) = 0;
  // Absolute position from the start: 1 on success, 0 on failure.
  virtual int Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Tell() = 0;

  // Typed values, little-endian (the first byte is the least significant).
  // A read that gets fewer bytes than the width reports nothing; the missing
  // bytes count as 0. A write returns Write's count.
  virtual std::uint8_t Read8();
  virtual std::uint32_t Write8(std::uint32_t value);
  virtual std::uint16_t Read16();
  virtual std::uint32_t Write16(std::uint32_t value);
  virtual std::uint32_t Read32();
  virtual std::uint32_t Write32(std::uint32_t value);
  virtual std::int16_t ReadInt16();
  virtual std::uint32_t WriteInt16(std::int16_t value);
  virtual std::int32_t ReadInt32();
  virtual std::uint32_t WriteInt32(std::int32_t value);
  // IEEE single precision, moved as its four bytes of bits.
  virtual float ReadFloat32();
  virtual std::uint32_t WriteFloat32(float value);

  // A u32 length, then that many bytes (zero bytes included). A short
  // prefix or body gives an empty string.
  virtual std::string ReadString32();
  // The u32 length, then the bytes; the counts are not looked at.
  virtual void WriteString32(const std::string& text);
  // As ReadString32 with a u16 length.
  virtual std::string ReadString16();
  // The length mod 65,536, then that many bytes from the start of text, so
  // prefix and body always agree.
  virtual void WriteString16(const std::string& text);

 protected:
  std::uint32_t eof_ = 1;

 private:
  std::uint32_t ReadLittleEndian(int width);
  std::uint32_t WriteLittleEndian(std::uint32_t value, int width);
  std::string ReadBody(std::uint32_t length);
};
