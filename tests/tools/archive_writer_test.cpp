// The writer's bytes against archives laid out here by hand from the
// format's tables, with zlib's CRC-32 and the archive cipher keyed with the
// texts the format names.
#include "tools/gca/archive_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/archive/stream_cipher.h"
#include "tools/gca/le_bytes.h"
#include "tools/gca/marker_block.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the characters alone, with neither length nor terminator; tests add those themselves.
void Text(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
// CRC-32 of the first n bytes, so that a checksum can cover a prefix of what is built so far.
std::uint32_t Crc(const Bytes& b, std::size_t n) { return static_cast<std::uint32_t>(crc32(0, b.data(), static_cast<uInt>(n))); }

const Bytes kHello = {'h', 'e', 'l', 'l', 'o'};

// One uncompressed member, laid out as directory first and data after it. Any change to a field's
// order or width shows up as a difference in the whole byte string.
TEST(ArchiveWriter, StoredGca0MatchesTheTables) {
  gca::ArchiveOptions options;
  options.compress_data = false;
  const gca::ArchiveImage image = gca::WriteArchive({gca::NamedMember("a.txt", "hello")}, options);

  Bytes expected;
  Text(expected, "GCA0");
  gca::AppendLe32(expected, 0x02);  // directory CRC
  gca::AppendLe32(expected, 1);
  // The directory's size: a 16-byte header, a 32-byte entry, one length byte with five name bytes,
  // then a zero word and the CRC. That makes 62, which is also where the data starts.
  gca::AppendLe32(expected, 16 + 32 + 6 + 8);
  gca::AppendLe32(expected, 0x02);  // entry CRC, neither compressed nor enciphered
  gca::AppendLe32(expected, Crc(kHello, 5));
  gca::AppendLe32(expected, 0);
  gca::AppendLe32(expected, 5);
  gca::AppendLe32(expected, 5);
  for (int i = 0; i < 3; ++i) gca::AppendLe32(expected, 0);
  expected.push_back(5);
  Text(expected, "a.txt");
  gca::AppendLe32(expected, 0);
  // The argument is computed before the append, so the checksum covers the 58 bytes in front of it
  // and not itself.
  gca::AppendLe32(expected, Crc(expected, expected.size()));
  Text(expected, "hello");
  EXPECT_EQ(image.bytes, expected);
  EXPECT_EQ(image.directory_offset, 0u);
  EXPECT_EQ(image.directory_size, 62u);
  EXPECT_EQ(image.data_offset, 62u);
}

// Here the data comes first and the directory last. The leading 16 bytes carry the directory's
// position, 16 + 5 = 21, as a 64-bit value.
TEST(ArchiveWriter, StoredGca3MatchesTheTables) {
  gca::ArchiveOptions options;
  options.layout = gca::Layout::Gca3;
  options.compress_data = false;
  const gca::ArchiveImage image = gca::WriteArchive({gca::NamedMember("a.txt", "hello")}, options);

  Bytes expected;
  Text(expected, "GCAX");
  gca::AppendLe32(expected, 0);
  gca::AppendLe64(expected, 16 + 5);
  Text(expected, "hello");
  Bytes directory;
  Text(directory, "GCA3");
  gca::AppendLe32(directory, 0);
  // The directory's whole size, 71 bytes; the last 7 are a two-byte name length and the five
  // characters.
  gca::AppendLe64(directory, 32 + 32 + 7);
  gca::AppendLe32(directory, 0);
  gca::AppendLe32(directory, 0);
  gca::AppendLe32(directory, 1);
  gca::AppendLe32(directory, 0);
  gca::AppendLe32(directory, Crc(kHello, 5));
  for (int i = 0; i < 3; ++i) gca::AppendLe32(directory, 0);
  gca::AppendLe64(directory, 5);
  gca::AppendLe64(directory, 5);
  gca::AppendLe16(directory, 5);
  Text(directory, "a.txt");
  // The checksum sits inside the area it covers, so it is taken while the word at offset 20 is
  // still zero and then written there.
  gca::SetLe32(directory, 20, Crc(directory, directory.size()));
  expected.insert(expected.end(), directory.begin(), directory.end());
  EXPECT_EQ(image.bytes, expected);
  EXPECT_EQ(image.directory_offset, 21u);
  EXPECT_EQ(image.data_offset, 16u);
}

// Shows when a name's length takes one byte and when two. A length above 255 needs two: 300 is
// 0x012C, stored as 2C 01. So does a short name starting with 0x1F, while one starting with a
// space (0x20) keeps a single byte. The longest name here is 8191 = 0x1FFF, whose high byte is
// still below 0x20.
TEST(ArchiveWriter, NameLengthForms) {
  struct Case {
    std::string name;
    bool two_byte;
    Bytes length;
  };
  const Case cases[] = {
      {"short", false, {5}},
      {std::string(255, 'x'), false, {255}},
      {std::string(300, 'x'), false, {0x2C, 0x01}},
      {"", false, {0, 0}},
      {"\x1F" "x", false, {2, 0}},
      {" x", false, {2}},
      {"short", true, {5, 0}},
      {std::string(8191, 'x'), false, {0xFF, 0x1F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    gca::ArchiveMember member = gca::NamedMember(c.name, "");
    member.two_byte_length = c.two_byte;
    gca::ArchiveOptions options;
    options.compress_data = false;
    const Bytes bytes = gca::WriteArchive({member}, options).bytes;
    // Skips the 16-byte header and 32-byte entry, and drops the closing zero word and CRC. The
    // member is empty, so no data follows the directory.
    Bytes names(bytes.begin() + 48, bytes.end() - 8);
    Bytes expected = c.length;
    Text(expected, c.name);
    EXPECT_EQ(names, expected);
  }
  gca::ArchiveOptions gca3;
  gca3.layout = gca::Layout::Gca3;
  // 8192 is 0x2000, the first length whose high byte reaches 0x20. The Gca3 layout always stores
  // 16 bits and so goes up to 65535.
  EXPECT_THROW(gca::WriteArchive({gca::NamedMember(std::string(8192, 'x'), "")}), std::length_error);
  EXPECT_NO_THROW(gca::WriteArchive({gca::NamedMember(std::string(65535, 'x'), "")}, gca3));
  EXPECT_THROW(gca::WriteArchive({gca::NamedMember(std::string(65536, 'x'), "")}, gca3), std::length_error);
}

TEST(ArchiveWriter, KeysOfDirectoryMemberAndSolidData) {
  // Enciphering zeros yields the bare keystream, because the cipher combines by exclusive or.
  const auto keystream = [](const std::string& key, std::size_t n) {
    NyxStreamCipher cipher;
    cipher.SetKey(key);
    Bytes bytes(n, 0);
    cipher.Encrypt(bytes.data(), static_cast<int>(n));
    return bytes;
  };
  // The result has the length of a, so b must be at least as long.
  const auto xored = [](Bytes a, const Bytes& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] ^= b[i];
    return a;
  };

  gca::ArchiveOptions options;
  options.compress_data = false;
  options.encipher_data = true;
  options.encipher_directory = true;
  const gca::ArchiveImage enciphered = gca::WriteArchive({gca::NamedMember("a.txt", "hello")}, options);
  // The member: key base and name.
  EXPECT_EQ(Bytes(enciphered.bytes.begin() + 62, enciphered.bytes.end()),
            xored(kHello, keystream("ShellAndCraterKeya.txt", 5)));
  // The directory area: key base and suffix, over the area as the tables
  // lay it out, its CRC-32 taken before enciphering.
  Bytes directory(enciphered.bytes.begin(), enciphered.bytes.begin() + 62);
  // Applying the keystream again restores the plain area. It covers 62 - 16 = 46 bytes; the first
  // 16 are left as they are in the file.
  const Bytes area = xored(Bytes(directory.begin() + 16, directory.end()), keystream("ShellAndCraterKeyDirKey", 46));
  std::copy(area.begin(), area.end(), directory.begin() + 16);
  EXPECT_EQ(directory[4], 0x06);  // directory CRC and enciphered
  EXPECT_EQ(directory[16], 0x06);  // entry CRC and enciphered
  // The name field follows the header and the entry: 16 + 32 = 48.
  EXPECT_EQ(Bytes(directory.begin() + 48, directory.begin() + 54), (Bytes{5, 'a', '.', 't', 'x', 't'}));
  EXPECT_EQ(Bytes(directory.begin() + 54, directory.begin() + 58), Bytes(4, 0));
  Bytes crc_word;
  // The sum covers the plain header too, with its enciphered flag already set.
  gca::AppendLe32(crc_word, Crc(directory, 58));
  EXPECT_EQ(Bytes(directory.begin() + 58, directory.end()), crc_word);

  // A solid archive's chain of stored blocks: key base alone over the whole chain.
  options.solid = true;
  options.encipher_directory = false;
  // The two members are joined before they are cut into blocks, so the chain holds one block of
  // five bytes and not one for each member.
  const gca::ArchiveImage solid = gca::WriteArchive({gca::NamedMember("a.txt", "he"), gca::NamedMember("b.txt", "llo")}, options);
  Bytes chain;
  Text(chain, "GCF0");
  gca::AppendLe32(chain, 5);
  Text(chain, "hello");
  EXPECT_EQ(Bytes(solid.bytes.begin() + static_cast<std::ptrdiff_t>(solid.data_offset), solid.bytes.end()),
            xored(chain, keystream("ShellAndCraterKey", chain.size())));
  // A solid archive differs already in its tag, which ends in 1 and not in 0.
  EXPECT_EQ(solid.bytes[0], 'G');
  EXPECT_EQ(solid.bytes[3], '1');
}

TEST(ArchiveWriter, MarkerBlock) {
  Bytes expected;
  Text(expected, "GCAS");
  // The size counts the whole block: 4 for the tag, 4 for the size, 3 of payload and 4 for the
  // CRC.
  gca::AppendLe32(expected, 15);
  Text(expected, "abc");
  gca::AppendLe32(expected, Crc(expected, expected.size()));
  EXPECT_EQ(gca::MakeMarkerBlock({'a', 'b', 'c'}), expected);

  const Bytes file = gca::EmbedArchive({1, 2, 3}, {9, 9});
  Bytes embedded = {1, 2, 3};
  Text(embedded, "GCAS");
  gca::AppendLe32(embedded, 12);
  // Copied from offset 3 so that the checksum leaves out the host file's three bytes, and before
  // the CRC itself is appended.
  const Bytes marker(embedded.begin() + 3, embedded.end());
  gca::AppendLe32(embedded, Crc(marker, marker.size()));
  embedded.push_back(9);
  embedded.push_back(9);
  EXPECT_EQ(file, embedded);
}

}  // namespace
