// Writes the fuzz target's seed corpus into the directory given: small
// archives of every layout the writer makes, and archives near the run's
// input limit whose members span many blocks, so that long chains, the LZP
// and XOR stages over whole blocks and the size checks are reached from the
// start.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/archive/gcf_format.h"

#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/save_file.h"

namespace {

// Each member brings a case of its own: ordinary data, no data at all, a name whose Shift-JIS
// character ends in 0x5C and so contains a byte equal to a backslash, a name too long for a single
// length byte, and a stored CRC-32 that replaces the computed one.
std::vector<gca::ArchiveMember> Members() {
  std::vector<gca::ArchiveMember> members(5);
  members[0].name = "adv\\st01_text.txt";
  members[0].data = gca::SampleMixed(300, 1);
  members[1].name = "empty.dat";
  members[2].name = "data\\\x95\x5C.bmp";
  members[2].data = gca::SampleMixed(2500, 2);
  // 260 is more than the 255 that one length byte can hold, so a "GCA0" directory writes this
  // length as the two bytes 04 01.
  members[3].name = std::string(260, 'n');
  members[3].data = gca::SampleMixed(700, 3);
  members[4].name = "bad_crc.wav";
  members[4].data = gca::SampleMixed(400, 4);
  members[4].stored_crc = 1;
  return members;
}

// Text and bitmap rows that the stages shrink, and noise that they cannot,
// in blocks of 2 KiB: compressed, some 45 to 60 KB in all; stored, 46 KB.
std::vector<gca::ArchiveMember> LargeMembers(bool compressed) {
  // Data that shrinks is tripled, to 72,000 and 48,000 bytes, so that the archive is still large
  // once coded. Stored data stays at 24,000 + 16,000 + 6,000 = 46,000 bytes, because three times
  // that would pass kMaxSeedBytes.
  const std::size_t scale = compressed ? 3 : 1;
  std::vector<gca::ArchiveMember> members(3);
  members[0].name = "adv\\st02_text.txt";
  members[0].data = gca::SampleText(24000 * scale, 11);
  members[1].name = "data\\battle\\map.bmp";
  members[1].data = gca::SampleBitmapRows(16000 * scale, 12);
  members[2].name = "wav\\noise.wav";
  members[2].data = gca::SampleNoise(compressed ? 24000 : 6000, 13);
  return members;
}

// The longest input the fuzz run reads (its -max_len).
constexpr std::size_t kMaxSeedBytes = 65536;

void WriteLargeSeeds(const std::string& dir) {
  struct Seed {
    const char* name;
    gca::Layout layout;
    bool solid, compress_data, encipher_data;
    gca::BlockKind kind;
    std::uint32_t params;
    bool lzp_matches;
  };
  // The fixed stage parameters with two stage bits cleared; the other bits stay as they are.
  constexpr std::uint32_t kPlainStages = kGcfFixedStageParams & ~(kGcfMoveToFrontBit | kGcfRunLengthBit);
  // The large_gca1 rows name Layout::Gca0 with solid set: the writer has no layout of its own for
  // "GCA1" and picks that tag from the solid option.
  const Seed seeds[] = {
      {"large_gca0_blocks", gca::Layout::Gca0, false, true, false, gca::BlockKind::Param, kGcfFixedStageParams, true},
      {"large_gca0_xor_enciphered", gca::Layout::Gca0, false, true, true, gca::BlockKind::Param,
       kGcfFixedStageParams | kGcfXorStepBit, true},
      {"large_gca1_chain_plain_stages", gca::Layout::Gca0, true, true, false, gca::BlockKind::Param, kPlainStages,
       true},
      {"large_gca1_chain_literals", gca::Layout::Gca0, true, true, true, gca::BlockKind::Param,
       kGcfFixedStageParams | kGcfXorStepBit, false},
      {"large_gca3_chain_fixed", gca::Layout::Gca3, true, true, false, gca::BlockKind::Fixed, kGcfFixedStageParams,
       true},
      {"large_gca1_stored_chain", gca::Layout::Gca0, true, false, false, gca::BlockKind::Stored, kGcfFixedStageParams,
       true},
  };
  for (const Seed& seed : seeds) {
    gca::ArchiveOptions options;
    options.layout = seed.layout;
    options.outer_header = seed.layout == gca::Layout::Gca3;
    options.solid = seed.solid;
    options.compress_directory = true;
    options.compress_data = seed.compress_data;
    options.encipher_data = seed.encipher_data;
    // These three settings matter only where data is compressed. For the stored chain the writer
    // puts in its own stored block options, and a Fixed block takes no notice of params.
    options.data_blocks.kind = seed.kind;
    options.data_blocks.params = seed.params;
    options.data_blocks.lzp_matches = seed.lzp_matches;
    // At 2,048 bytes a block, the 144,000 bytes of a compressed solid chain make 71 blocks.
    options.block_length = 2048;
    const std::vector<std::uint8_t> archive = gca::WriteArchive(LargeMembers(seed.compress_data), options).bytes;
    // Exactly 65,536 bytes still pass. A larger archive is not written, and the exception ends the
    // whole run with the seed's name and size; seeds saved before it stay on disk.
    if (archive.size() > kMaxSeedBytes) {
      throw std::length_error(std::string(seed.name) + ": " + std::to_string(archive.size()) + " bytes");
    }
    gca::SaveFile(dir + "/" + seed.name, archive);
  }
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when building or saving a seed throws, and 0 once all
// seeds are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Seed {
    const char* name;
    gca::Layout layout;
    bool outer, solid, compress_directory, encipher_directory, compress_data, encipher_data;
  };
  const Seed seeds[] = {
      {"gca0_stored", gca::Layout::Gca0, false, false, false, false, false, false},
      {"gca0_compressed", gca::Layout::Gca0, false, false, true, false, true, false},
      {"gca0_outer_enciphered", gca::Layout::Gca0, true, false, false, false, true, true},
      {"gca0_directory_enciphered", gca::Layout::Gca0, false, false, true, true, false, false},
      {"gca1_solid", gca::Layout::Gca0, false, true, false, false, true, true},
      {"gca1_outer_stored", gca::Layout::Gca0, true, true, true, false, false, false},
      {"gca3_stored", gca::Layout::Gca3, true, false, false, false, false, false},
      {"gca3_compressed", gca::Layout::Gca3, true, false, true, true, true, true},
      {"gca3_solid", gca::Layout::Gca3, true, true, true, false, true, false},
  };
  try {
    for (const Seed& seed : seeds) {
      gca::ArchiveOptions options;
      options.layout = seed.layout;
      options.outer_header = seed.outer;
      options.solid = seed.solid;
      options.compress_directory = seed.compress_directory;
      options.encipher_directory = seed.encipher_directory;
      options.compress_data = seed.compress_data;
      options.encipher_data = seed.encipher_data;
      // Small blocks, so that members and solid chains span several.
      options.block_length = 512;
      // With blocks of 512 bytes the 2,500-byte member takes five blocks, and the 3,900 bytes of
      // all members in a solid chain take eight.
      const std::vector<std::uint8_t> archive = gca::WriteArchive(Members(), options).bytes;
      gca::SaveFile(dir + "/" + seed.name, archive);
      // The same archive again, embedded with 100 bytes of sample data, so that each row gives two
      // files.
      gca::SaveFile(dir + "/" + seed.name + "_marked", gca::EmbedArchive(gca::SampleMixed(100, 5), archive));
    }
    WriteLargeSeeds(dir);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
