// Reading, decoding and skipping one GCF block. Every size in a header is
// checked against the work areas before any payload is read, skipped or
// decoded.
#include <cstring>

#include "framework/archive/archive_reader.h"
#include "framework/archive/gcf_format.h"
#include "framework/util/exception.h"

namespace {

// Assembling the value byte by byte makes it independent of alignment and host byte order: 47 43
// 46 30 (hex) gives 0x30464347, the stored tag. Each byte is widened before its shift, since a
// promoted int could overflow at 24 bits.
std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void FormatError() { throw NyxException(NyxException::ReadFailed); }

// A length equal to the limit passes. The length is both the payload size and the output size of a
// stored block, so this single test covers both.
void CheckStoredHeader(const std::uint8_t* header) {
  if (LoadU32(header + kGcfOutputLengthOffset) > kGcfMaxOutputLength) FormatError();
}

// The header size of a compressed block's tag, 0 for any other tag.
std::uint32_t CompressedHeaderSize(std::uint32_t tag) {
  if (tag == kGcfFixedTag) return kGcfFixedHeaderSize;
  if (tag == kGcfParamTag) return kGcfParamHeaderSize;
  return 0;
}

// The sum is taken in 32 bits and could wrap, so CheckCompressedHeader must have accepted the
// header first.
std::uint32_t PayloadSize(const std::uint8_t* header) {
  return LoadU32(header + kGcfStageSizeOffset) + LoadU32(header + kGcfLzpSizeOffset);
}

// XORs every 1023rd byte, from the first, with the low byte of its
// position; the step is its own inverse.
void XorStep(std::uint8_t* bytes, std::uint32_t n) {
  // Positions 0, 1023 and 2046 are XORed with 0x00, 0xFF and 0xFE.
  for (std::uint32_t i = 0; i < n; i += kGcfXorStride) bytes[i] ^= static_cast<std::uint8_t>(i);
}

}  // namespace

void NyxArchiveReader::CheckCompressedHeader(const std::uint8_t* header, std::uint32_t header_size) {
  const std::uint32_t n = LoadU32(header + kGcfTransformLengthOffset);
  // Summed in 64 bits because sizes such as 0xFFFFFFF0 and 0x20 would wrap to 16 and pass the
  // limit.
  const std::uint64_t stored = static_cast<std::uint64_t>(header_size) + LoadU32(header + kGcfStageSizeOffset) +
                               LoadU32(header + kGcfLzpSizeOffset);
  // The primary index names a row of the transform, so it must lie below n; with n zero there are
  // no rows and it is ignored.
  if (LoadU32(header + kGcfOutputLengthOffset) > kGcfMaxOutputLength || n > kGcfMaxTransformLength ||
      stored > kGcfMaxBlockSize || (n > 0 && LoadU32(header + kGcfPrimaryOffset) >= n)) {
    FormatError();
  }
}

// Reads the 8 bytes common to all tags first, because the tag decides how much header follows.
// Returns the output length; out must have room for that many bytes.
std::uint32_t NyxArchiveReader::ReadBlock(std::uint8_t* out, NyxStream* stream) {
  RequireBuffers();
  std::uint8_t* block = block_buffer_.get();
  ReadChunk(block, stream, kGcfStoredHeaderSize);
  const std::uint32_t tag = LoadU32(block + kGcfTagOffset);
  if (tag == kGcfStoredTag) {
    CheckStoredHeader(block);
    const std::uint32_t length = LoadU32(block + kGcfOutputLengthOffset);
    // A stored payload goes straight to out, without passing through the block buffer.
    ReadChunk(out, stream, length);
    return length;
  }
  const std::uint32_t header_size = CompressedHeaderSize(tag);
  if (header_size == 0) FormatError();
  // The other 16 or 20 header bytes land right behind the first 8, giving DecodeBlock one
  // contiguous block.
  ReadChunk(block + kGcfStoredHeaderSize, stream, header_size - kGcfStoredHeaderSize);
  CheckCompressedHeader(block, header_size);
  ReadChunk(block + header_size, stream, PayloadSize(block));
  return DecodeBlock(out, block);
}

// Needs the whole block in memory, since sizes are tested against the format's limits only. An
// unknown tag returns 0 and leaves out untouched, whereas ReadBlock throws.
std::uint32_t NyxArchiveReader::DecodeBlock(std::uint8_t* out, const std::uint8_t* block) {
  RequireBuffers();
  const std::uint32_t tag = LoadU32(block + kGcfTagOffset);
  const std::uint32_t length = LoadU32(block + kGcfOutputLengthOffset);
  if (tag == kGcfStoredTag) {
    CheckStoredHeader(block);
    std::memcpy(out, block + kGcfStoredHeaderSize, length);
    return length;
  }
  const std::uint32_t header_size = CompressedHeaderSize(tag);
  if (header_size == 0) return 0;
  CheckCompressedHeader(block, header_size);
  const std::uint32_t n = LoadU32(block + kGcfTransformLengthOffset);
  const std::uint32_t stage_size = LoadU32(block + kGcfStageSizeOffset);
  const std::uint32_t lzp_size = LoadU32(block + kGcfLzpSizeOffset);
  // The streams only read their blocks; the payload stays as it is.
  auto* payload = const_cast<std::uint8_t*>(block + header_size);

  progress_in_block_ = 0;
  NyxMemoryStream stage_stream;
  stage_stream.Open(payload, stage_size);
  // Stays 0 for the fixed tag, so such a block never gets the XOR step below.
  std::uint32_t params = 0;
  if (tag == kGcfFixedTag) {
    DecodeStageFixed(stage_buffer_.get(), &stage_stream, n);
  } else {
    params = LoadU32(block + kGcfParamsOffset);
    DecodeStage(stage_buffer_.get(), &stage_stream, n, params);
  }
  // Replaces the stage's coarse steps with the exact half: for n = 100000, 32768 becomes 50000.
  progress_in_block_ = n / 2;
  Progress(progress_done_ + progress_in_block_, progress_total_);

  // The XOR step works on the inverse transform's output and must finish before ExpandLzp reads
  // those bytes.
  InverseBwt(transform_buffer_.get(), stage_buffer_.get(), n, LoadU32(block + kGcfPrimaryOffset));
  if ((params & kGcfXorStepBit) != 0) XorStep(transform_buffer_.get(), n);
  progress_in_block_ = n;
  Progress(progress_done_ + progress_in_block_, progress_total_);

  NyxMemoryStream lzp_stream;
  // Located by the header's stage size, not by how far the stage decoder read.
  lzp_stream.Open(payload + stage_size, lzp_size);
  ExpandLzp(out, transform_buffer_.get(), n, &lzp_stream, length);
  return length;
}

// Passes over a block without decoding it, yet returns its output length as ReadBlock would.
std::uint32_t NyxArchiveReader::SkipBlock(NyxStream* stream) {
  RequireBuffers();
  std::uint8_t* block = block_buffer_.get();
  ReadChunk(block, stream, kGcfStoredHeaderSize);
  const std::uint32_t tag = LoadU32(block + kGcfTagOffset);
  const std::uint32_t length = LoadU32(block + kGcfOutputLengthOffset);
  std::uint32_t payload_size;
  if (tag == kGcfStoredTag) {
    CheckStoredHeader(block);
    payload_size = length;
  } else {
    const std::uint32_t header_size = CompressedHeaderSize(tag);
    if (header_size == 0) FormatError();
    ReadChunk(block + kGcfStoredHeaderSize, stream, header_size - kGcfStoredHeaderSize);
    CheckCompressedHeader(block, header_size);
    payload_size = PayloadSize(block);
  }
  // Tell already stands behind the header, so only the payload is added.
  if (stream->Seek(stream->Tell() + payload_size) == 0) FormatError();
  // The keystream runs over the skipped bytes as if they had been read; the
  // block buffer, whose header is no longer needed, takes the scratch work.
  if (decipher_reads_ != 0) cipher_.Encrypt(block, static_cast<int>(payload_size));
  return length;
}
