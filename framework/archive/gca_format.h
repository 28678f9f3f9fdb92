#pragma once
// Layout of a GCA archive. Integers are little-endian; every position is
// relative to the archive's base offset.
//
// Optional outer header "GCAX" (16 bytes): tag, u32 reserved (0), u64
// position of the directory header. With it the entry data begins right
// after it; without it the directory header stands at the base offset and
// the entry data follows the directory.
//
// "GCA0" (entries one after another) and "GCA1" (solid) directory header
// (16 bytes): tag, u32 directory flags, u32 entry count, u32 size S of the
// header and the directory area together. The area holds the entry records
// and then the names, each a length of one byte, or of two when the second
// byte is below 0x20, followed by its text; its last 8 bytes are a zero word
// and a CRC-32 of the header and the area before the CRC word.
//
// "GCA3" directory header (32 bytes): tag, u32 archive flags, u64 S, u32
// zero word, u32 CRC-32 of all S bytes (counted as 0), u32 entry count,
// u32 reserved; the records and names (u16 length, then the text) follow.
//
// A "GCAS" marker block (tag, u32 length L, contents, CRC-32 of the first
// L - 4 bytes) within a file's first MiB tells that an archive begins right
// after it.
#include <cstdint>

// Tags read as little-endian u32.
inline constexpr std::uint32_t kGcaOuterTag = 0x58414347u;  // "GCAX"
inline constexpr std::uint32_t kGca0Tag = 0x30414347u;      // "GCA0"
inline constexpr std::uint32_t kGca1Tag = 0x31414347u;      // "GCA1"
inline constexpr std::uint32_t kGca3Tag = 0x33414347u;      // "GCA3"
// Every header begins with these three bytes.
inline constexpr char kGcaTagPrefix[] = "GCA";
inline constexpr std::uint32_t kGcaTagPrefixLength = 3;

// Outer header.
inline constexpr std::uint32_t kGcaOuterHeaderSize = 16;
inline constexpr std::uint32_t kGcaOuterReservedOffset = 4;
inline constexpr std::uint32_t kGcaOuterDirectoryOffset = 8;

// "GCA0" and "GCA1" directory header.
inline constexpr std::uint32_t kGca0HeaderSize = 16;
inline constexpr std::uint32_t kGca0FlagsOffset = 4;
inline constexpr std::uint32_t kGca0CountOffset = 8;
inline constexpr std::uint32_t kGca0SizeOffset = 12;
// Directory flags.
inline constexpr std::uint32_t kGca0DirCompressed = 0x01;
inline constexpr std::uint32_t kGca0DirHasCrc = 0x02;
inline constexpr std::uint32_t kGca0DirEnciphered = 0x04;
// The check words, counted back from the end of the directory.
inline constexpr std::uint32_t kGca0ZeroWordFromEnd = 8;
inline constexpr std::uint32_t kGca0CrcWordFromEnd = 4;
// A compressed area: the decoded size, then the block chain.
inline constexpr std::uint32_t kGca0ChainOffset = 4;
// A name's length takes a second byte when that byte is below this.
inline constexpr std::uint8_t kGca0LongLengthLimit = 0x20;

// "GCA0" and "GCA1" entry record and its flags.
inline constexpr std::uint32_t kGca0RecordFlagsOffset = 0;
inline constexpr std::uint32_t kGca0RecordCrcOffset = 4;
inline constexpr std::uint32_t kGca0RecordStoredOffset = 12;
inline constexpr std::uint32_t kGca0RecordUnpackedOffset = 16;
inline constexpr std::uint32_t kGcaEntryCompressed = 0x01;
inline constexpr std::uint32_t kGcaEntryHasCrc = 0x02;
inline constexpr std::uint32_t kGcaEntryEnciphered = 0x04;

// "GCA3" directory header and its flags.
inline constexpr std::uint32_t kGca3HeaderSize = 32;
inline constexpr std::uint32_t kGca3FlagsOffset = 4;
inline constexpr std::uint32_t kGca3SizeOffset = 8;
inline constexpr std::uint32_t kGca3ZeroWordOffset = 16;
inline constexpr std::uint32_t kGca3CrcOffset = 20;
inline constexpr std::uint32_t kGca3CountOffset = 24;
// The enciphered part of a "GCA3" directory starts at its zero word.
inline constexpr std::uint32_t kGca3CipherStart = 16;
inline constexpr std::uint32_t kGca3DirCompressed = 0x001;
inline constexpr std::uint32_t kGca3DirEnciphered = 0x002;
inline constexpr std::uint32_t kGca3DataCompressed = 0x010;
inline constexpr std::uint32_t kGca3DataEnciphered = 0x020;
inline constexpr std::uint32_t kGca3Solid = 0x100;
// A compressed area: the decoded size, a word not interpreted, the chain.
inline constexpr std::uint32_t kGca3DecodedSizeOffset = 32;
inline constexpr std::uint32_t kGca3ChainOffset = 40;

// "GCA3" entry record.
inline constexpr std::uint32_t kGca3RecordCrcOffset = 0;
inline constexpr std::uint32_t kGca3RecordUnpackedOffset = 16;
inline constexpr std::uint32_t kGca3RecordStoredOffset = 24;

// Both layouts.
inline constexpr std::uint32_t kGcaRecordSize = 32;
// A decoded directory larger than this is refused before it is allocated.
inline constexpr std::uint32_t kGcaMaxDecodedDirectory = 64u << 20;

// "GCAS" marker block: where it may begin and the smallest length it may
// state. The tag is the byte swap of 0x47434153.
inline constexpr std::uint32_t kGcasTagBigEndian = 0x47434153u;
inline constexpr std::uint32_t kGcasScanLimit = 1048576;
inline constexpr std::uint32_t kGcasHeaderSize = 8;
inline constexpr std::uint32_t kGcasMinLength = 4;
