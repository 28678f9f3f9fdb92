#pragma once
// Codes that the archive reader passes to its notify hook. High byte: the
// class (0x0C error, 0x08 question, 0x04 other); second byte: the message
// (0x20 CRC-32 mismatch, 0x24 key matter, 0x80 unrecognised format, 0x84
// solid archive, 0x88 size too large, 0x0A and 0x0B start and end of an
// extraction); third byte: the context (0x04 the archive, 0x08 one entry).
#include <cstdint>

struct NyxArchiveNotify {
  static constexpr std::uint32_t ExtractBegin = 0x040A0800u;
  static constexpr std::uint32_t ExtractEnd = 0x040B0800u;
  static constexpr std::uint32_t EntryTooLarge = 0x0C880800u;
  static constexpr std::uint32_t EntryCrcError = 0x0C200800u;
  static constexpr std::uint32_t SolidArchive = 0x08840400u;
  static constexpr std::uint32_t UnknownFormat = 0x0C800400u;
  static constexpr std::uint32_t PasswordNeeded = 0x04240400u;
  static constexpr std::uint32_t KeyError = 0x0C240400u;
  static constexpr std::uint32_t DirectoryCrcError = 0x0C200400u;
};
