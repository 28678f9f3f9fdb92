#pragma once
// The GCA archive writer: members with their names and data laid out in
// any of the archive's directory layouts, with plain or compressed and
// enciphered directories, stored or compressed and enciphered data, solid
// or one member after another.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive/archive_settings.h"
#include "tools/gca/block_encoder.h"

namespace gca {

enum class Layout {
  Gca0,  // a "GCA0" directory, tagged "GCA1" when the archive is solid
  Gca3,  // a "GCA3" directory, always behind a "GCAX" outer header
};

struct ArchiveMember {
  // The name as the directory stores it: Shift-JIS bytes, backslashes
  // between directories.
  std::string name;
  std::vector<std::uint8_t> data;
  // The CRC-32 written in the record; none: that of data.
  std::optional<std::uint32_t> stored_crc;
  // "GCA0": the name's length in two bytes even where one would do.
  bool two_byte_length = false;
  // "GCA0": the record's flags word in place of the archive's data flags.
  std::optional<std::uint32_t> record_flags;
};

struct ArchiveOptions {
  Layout layout = Layout::Gca0;
  // A "GCAX" outer header in front; the entry data then follows it and the
  // directory comes last. Always there for "GCA3".
  bool outer_header = false;
  // All members' data as one block chain ("GCA1", or "GCA3" with its solid
  // flag); stored data is then a chain of "GCF0" blocks.
  bool solid = false;
  bool compress_directory = false;
  bool encipher_directory = false;
  // "GCA0": the directory flag that has its CRC-32 checked. The check
  // words are written either way.
  bool directory_crc = true;
  bool compress_data = true;
  bool encipher_data = false;
  // "GCA0": the record flag that has each member's CRC-32 checked ("GCA3"
  // always checks).
  bool entry_crc = true;
  // How compressed data and a compressed directory are coded. A chain that
  // does not fit its window (a compressed "GCA0" directory's chain must be
  // at least 4 bytes shorter than the decoded directory, a "GCA3" one no
  // longer) is written as asked and refused by the reader.
  BlockOptions data_blocks;
  BlockOptions directory_blocks;
  // Bytes of data per block, 1 to 1 MiB.
  std::uint32_t block_length = kGcfMaxTransformLength;
  // The key base of the directory, member and solid keys.
  std::string pass_phrase = kNyxDefaultPassPhrase;
};

struct ArchiveImage {
  std::vector<std::uint8_t> bytes;
  // Offsets within bytes: the directory header, its size (header and area
  // together) and the first member's data.
  std::size_t directory_offset = 0;
  std::size_t directory_size = 0;
  std::size_t data_offset = 0;
};

// A member of that name and data, everything else as the archive's options say.
ArchiveMember NamedMember(std::string name, std::vector<std::uint8_t> data);
ArchiveMember NamedMember(std::string name, std::string_view text);

// The archive of members, in their order. A name or size that the layout
// cannot hold (a "GCA0" name over 8,191 bytes or member over 4 GiB, a
// "GCA3" name over 65,535 bytes) throws std::length_error.
ArchiveImage WriteArchive(const std::vector<ArchiveMember>& members, const ArchiveOptions& options = {});

}  // namespace gca
