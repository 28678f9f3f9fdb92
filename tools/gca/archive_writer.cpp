/*
 * Builds a whole archive in memory from a list of members. WriteArchive first makes the data area,
 * since the directory records need the stored size of each member, then has one of two directory
 * builders lay out records and names, and last joins the two parts in the order the outer header
 * calls for. Both builders work in the same sequence: collect records, then names, code them if
 * asked, put the header in front, fill in the CRC-32, and encipher at the very end. Sizes that a
 * field cannot hold raise std::length_error.
 */
#include "tools/gca/archive_writer.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <stdexcept>

#include "framework/archive/gca_format.h"
#include "framework/streams/crc32.h"
#include "tools/gca/chain_encoder.h"
#include "tools/gca/le_bytes.h"

namespace gca {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The two must be different vectors: inserting a vector's own range into itself is not allowed.
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  return NyxCRC32().Update(data, static_cast<std::uint32_t>(n), crc);
}

// The cipher counts in int; larger spans go through in pieces.
void Encipher(NyxStreamCipher& cipher, std::uint8_t* data, std::size_t n) {
  // A span of 5,000,000,000 bytes goes through as two pieces of 2,147,483,647 and one of
  // 705,032,706. With n 0 the cipher is not called.
  for (std::size_t done = 0; done < n;) {
    const std::size_t piece = std::min<std::size_t>(n - done, INT_MAX);
    cipher.Encrypt(data + done, static_cast<int>(piece));
    done += piece;
  }
}

// 4,294,967,295 passes and 4,294,967,296 throws, with what as the message. Narrowing without this
// check would silently write a wrong size.
std::uint32_t CheckedU32(std::uint64_t value, const char* what) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw std::length_error(what);
  return static_cast<std::uint32_t>(value);
}

// A "GCA0" name: one length byte when the name has 1 to 255 bytes and the
// reader would not take its first byte for a second length byte; two bytes
// (at most 8,191) otherwise.
void PutShortFormName(Bytes& out, const ArchiveMember& member) {
  const std::string& name = member.name;
  // The cast matters where char is signed: a Shift-JIS lead byte such as 0x95 would otherwise
  // compare as negative and fall below the limit. An empty name has no first byte to test and
  // takes the two-byte form, 00 00.
  const bool one_byte = !member.two_byte_length && !name.empty() && name.size() <= 255 &&
                        static_cast<std::uint8_t>(name[0]) >= kGca0LongLengthLimit;
  if (one_byte) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
  } else {
    // The length goes out low byte first, and its high byte must stay below kGca0LongLengthLimit
    // for the reader to know it as part of the length. 8,191 is 0x1FFF, with high byte 31; one
    // more would make it 32.
    if (name.size() > 256u * (kGca0LongLengthLimit - 1) + 255u) throw std::length_error("name too long");
    AppendLe16(out, static_cast<std::uint32_t>(name.size()));
  }
  out.insert(out.end(), name.begin(), name.end());
}

// The length is two bytes whatever the name, so the first character needs no test here.
void PutU16FormName(Bytes& out, const std::string& name) {
  if (name.size() > 0xFFFF) throw std::length_error("name too long");
  AppendLe16(out, static_cast<std::uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

// A stored_crc goes into the record as given, even where it does not match the data.
std::uint32_t MemberCrc(const ArchiveMember& member) {
  return member.stored_crc.value_or(Crc(member.data.data(), member.data.size()));
}

// The parameters and the match switch are placeholders, as a stored block uses neither.
BlockOptions StoredBlocks() { return BlockOptions{BlockKind::Stored, 0, false}; }

// The data area and each member's stored size.
struct DataArea {
  Bytes bytes;
  // One entry per member in the members' order; the directory builders index it by member number.
  std::vector<std::uint64_t> stored_sizes;
};

DataArea MakeDataArea(const std::vector<ArchiveMember>& members, const ArchiveOptions& options) {
  DataArea area;
  NyxStreamCipher cipher;
  if (options.solid) {
    // One chain over all members; a solid member takes no stored size of
    // its own.
    Bytes all;
    for (const ArchiveMember& member : members) Append(all, member.data);
    // A solid chain belongs to no single member, so its key is the pass phrase alone.
    cipher.SetKey(options.pass_phrase);
    area.bytes = EncodeChain(all.data(), all.size(), options.compress_data ? options.data_blocks : StoredBlocks(),
                             options.encipher_data ? &cipher : nullptr, options.block_length);
    area.stored_sizes.assign(members.size(), 0);
    return area;
  }
  for (const ArchiveMember& member : members) {
    // The key is set anew for every member and includes its name, so a renamed member needs its
    // data enciphered again.
    cipher.SetKey(options.pass_phrase + member.name);
    Bytes stored;
    if (options.compress_data) {
      stored = EncodeChain(member.data.data(), member.data.size(), options.data_blocks,
                           options.encipher_data ? &cipher : nullptr, options.block_length);
    } else {
      // Stored data outside a solid archive is the bare bytes without block headers. It bypasses
      // EncodeChain, so the cipher has to be applied here.
      stored = member.data;
      if (options.encipher_data) Encipher(cipher, stored.data(), stored.size());
    }
    // The records hold no offsets, so a member's start follows from the stored sizes before it.
    // Sizes and data must be added in the same order.
    area.stored_sizes.push_back(stored.size());
    Append(area.bytes, stored);
  }
  return area;
}

void EncipherDirectory(const ArchiveOptions& options, std::uint8_t* data, std::size_t n) {
  NyxStreamCipher cipher;
  cipher.SetKey(options.pass_phrase + kNyxDirectoryKeySuffix);
  Encipher(cipher, data, n);
}

Bytes MakeGca0Directory(const std::vector<ArchiveMember>& members, const ArchiveOptions& options,
                        const std::vector<std::uint64_t>& stored_sizes) {
  // These flags go into every record, except where a member brings its own record_flags.
  const std::uint32_t data_flags = (options.compress_data ? kGcaEntryCompressed : 0) |
                                   (options.entry_crc ? kGcaEntryHasCrc : 0) |
                                   (options.encipher_data ? kGcaEntryEnciphered : 0);
  Bytes records;
  // Names are gathered apart because all records come before the first name. Each record is eight
  // words, so five members put the names at byte 160 of the decoded directory.
  Bytes names;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const ArchiveMember& member = members[i];
    AppendLe32(records, member.record_flags.value_or(data_flags));
    AppendLe32(records, MemberCrc(member));
    AppendLe32(records, 0);
    AppendLe32(records, CheckedU32(stored_sizes[i], "member too large"));
    AppendLe32(records, CheckedU32(member.data.size(), "member too large"));
    for (int k = 0; k < 3; ++k) AppendLe32(records, 0);
    PutShortFormName(names, member);
  }
  Bytes decoded = records;
  Append(decoded, names);

  Bytes area;
  if (options.compress_directory) {
    AppendLe32(area, CheckedU32(decoded.size(), "directory too large"));
    Append(area, EncodeChain(decoded.data(), decoded.size(), options.directory_blocks));
  } else {
    area = decoded;
  }
  // Added after the coding step, so the two check words stay outside the compressed chain.
  AppendLe32(area, 0);  // zero word
  AppendLe32(area, 0);  // CRC-32, filled in below

  const std::uint32_t flags = (options.compress_directory ? kGca0DirCompressed : 0) |
                              (options.directory_crc ? kGca0DirHasCrc : 0) |
                              (options.encipher_directory ? kGca0DirEnciphered : 0);
  Bytes directory;
  AppendLe32(directory, options.solid ? kGca1Tag : kGca0Tag);
  AppendLe32(directory, flags);
  AppendLe32(directory, static_cast<std::uint32_t>(members.size()));
  // The size counts header, area and check words, with a compressed area at its coded length.
  AppendLe32(directory, CheckedU32(kGca0HeaderSize + area.size(), "directory too large"));
  Append(directory, area);
  const std::size_t crc_at = directory.size() - kGca0CrcWordFromEnd;
  // The sum covers everything before its own word, header included, so the header must be complete
  // by now.
  SetLe32(directory, crc_at, Crc(directory.data(), crc_at));
  // Enciphering comes after the CRC-32, which therefore belongs to the plain bytes. The header
  // stays readable, while the check words are enciphered with the area.
  if (options.encipher_directory) {
    EncipherDirectory(options, directory.data() + kGca0HeaderSize, directory.size() - kGca0HeaderSize);
  }
  return directory;
}

Bytes MakeGca3Directory(const std::vector<ArchiveMember>& members, const ArchiveOptions& options,
                        const std::vector<std::uint64_t>& stored_sizes) {
  Bytes decoded;
  for (std::size_t i = 0; i < members.size(); ++i) {
    AppendLe32(decoded, MemberCrc(members[i]));
    for (int k = 0; k < 3; ++k) AppendLe32(decoded, 0);
    // The data size comes before the stored size here, the reverse of a "GCA0" record, and both
    // are 64 bits wide.
    AppendLe64(decoded, members[i].data.size());
    AppendLe64(decoded, stored_sizes[i]);
  }
  for (const ArchiveMember& member : members) PutU16FormName(decoded, member.name);

  // These records have no flags word, so the data flags stand once in the header. The entry_crc,
  // directory_crc and record_flags settings have no effect in this layout.
  const std::uint32_t flags = (options.compress_directory ? kGca3DirCompressed : 0) |
                              (options.encipher_directory ? kGca3DirEnciphered : 0) |
                              (options.compress_data ? kGca3DataCompressed : 0) |
                              (options.encipher_data ? kGca3DataEnciphered : 0) | (options.solid ? kGca3Solid : 0);
  Bytes area;
  if (options.compress_directory) {
    AppendLe32(area, CheckedU32(decoded.size(), "directory too large"));
    AppendLe32(area, 0);
    Append(area, EncodeChain(decoded.data(), decoded.size(), options.directory_blocks));
  } else {
    area = decoded;
  }
  Bytes directory;
  AppendLe32(directory, kGca3Tag);
  AppendLe32(directory, flags);
  AppendLe64(directory, kGca3HeaderSize + area.size());
  AppendLe32(directory, 0);  // zero word
  AppendLe32(directory, 0);  // CRC-32, over all bytes with this field 0
  AppendLe32(directory, static_cast<std::uint32_t>(members.size()));
  AppendLe32(directory, 0);
  Append(directory, area);
  // The sum is taken while its own field is still 0, so a check has to clear that field first. It
  // must also precede the enciphering below.
  SetLe32(directory, kGca3CrcOffset, Crc(directory.data(), directory.size()));
  if (options.encipher_directory) {
    EncipherDirectory(options, directory.data() + kGca3CipherStart, directory.size() - kGca3CipherStart);
  }
  return directory;
}

}  // namespace

ArchiveMember NamedMember(std::string name, std::vector<std::uint8_t> data) {
  ArchiveMember member;
  member.name = std::move(name);
  member.data = std::move(data);
  return member;
}

ArchiveMember NamedMember(std::string name, std::string_view text) {
  // Passing a vector selects the other overload. The bytes are copied as they are, with no closing
  // zero.
  return NamedMember(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

ArchiveImage WriteArchive(const std::vector<ArchiveMember>& members, const ArchiveOptions& options) {
  const DataArea data = MakeDataArea(members, options);
  const bool gca3 = options.layout == Layout::Gca3;
  const Bytes directory = gca3 ? MakeGca3Directory(members, options, data.stored_sizes)
                               : MakeGca0Directory(members, options, data.stored_sizes);
  ArchiveImage image;
  image.directory_size = directory.size();
  if (gca3 || options.outer_header) {
    AppendLe32(image.bytes, kGcaOuterTag);
    AppendLe32(image.bytes, 0);
    // This is also where the directory begins: 1,000 bytes of data behind the 16 header bytes put
    // it at 1,016.
    AppendLe64(image.bytes, kGcaOuterHeaderSize + data.bytes.size());
    image.data_offset = image.bytes.size();
    Append(image.bytes, data.bytes);
    image.directory_offset = image.bytes.size();
    Append(image.bytes, directory);
  } else {
    // Without an outer header the directory leads, and the size in its own header tells where the
    // data starts.
    image.directory_offset = 0;
    image.bytes = directory;
    image.data_offset = image.bytes.size();
    Append(image.bytes, data.bytes);
  }
  return image;
}

}  // namespace gca
