// Extraction of one entry into memory: the data found in the archive file,
// deciphered with the entry's key (or, in a solid archive, from the cipher
// state saved at the entry's block), copied or decoded block by block, and
// compared with the entry's CRC-32 on the way.
#include <algorithm>
#include <limits>

#include "framework/archive/archive_notify.h"
#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"

namespace {

// Chunks of stored data are copied through the output buffer.
constexpr std::uint64_t kCopyChunk = 1048576;

// Sizes must fit the 32-bit length given to the memory stream, so 4294967295 bytes is the largest
// entry taken.
constexpr std::uint64_t kMaxExtractSize = std::uint64_t{1} << 32;

[[noreturn]] void ReadError() { throw NyxException(NyxException::ReadFailed); }

}  // namespace

// ExtractEnd follows only a successful extraction. After a 0 or an exception, buffer may already
// hold part of the entry.
int NyxArchiveReader::Extract(int index, void* buffer) {
  if (directory_read_ == 0 && ReadDirectory() == 0) return 0;
  if (index < 0 || static_cast<std::uint32_t>(index) >= entry_count_) return 0;
  const std::string name = names_[static_cast<std::size_t>(index)];
  Notify(NyxArchiveNotify::ExtractBegin, name);
  const std::uint64_t size = entries_[static_cast<std::size_t>(index)].unpacked_size;
  if (size >= kMaxExtractSize) {
    Notify(NyxArchiveNotify::EntryTooLarge, name);
    return 0;
  }
  NyxMemoryStream out;
  out.Open(buffer, static_cast<std::uint32_t>(size));
  if (ExtractEntry(&out, index, name) == 0) return 0;
  Notify(NyxArchiveNotify::ExtractEnd, name);
  return 1;
}

// The index is not checked here and the directory must have been read; Extract sees to both. A CRC
// mismatch is only notified: the data is already in out and the result is still 1.
int NyxArchiveReader::ExtractEntry(NyxStream* out, int index, const std::string& name) {
  const auto i = static_cast<std::size_t>(index);
  const NyxArchiveEntry entry = entries_[i];
  progress_total_ = entry.unpacked_size;
  progress_done_ = 0;
  progress_in_block_ = 0;
  running_crc_ = 0;
  if (entry.unpacked_size == 0) return 1;

  if (solid_ == 0) {
    const std::uint64_t start = static_cast<std::uint64_t>(base_offset_) + data_start_;
    // An offset that overflowed in AcceptDirectory is all ones and fails here, since start is
    // above 0.
    if (data_offsets_[i] > std::numeric_limits<std::uint64_t>::max() - start) ReadError();
    if (file_->Seek(start + data_offsets_[i]) == 0) ReadError();
    decipher_reads_ = 0;
    if (data_enciphered_ != 0) {
      decipher_reads_ = 1;
      // The key depends on the entry's name, so an entry can be deciphered without those before
      // it.
      cipher_.SetKey(KeyBase() + names_[i]);
    }
    if (data_compressed_ != 0) {
      DecompressData(out, file_.get(), entry.unpacked_size);
    } else {
      CopyData(out, file_.get(), entry.unpacked_size);
    }
  } else {
    if (solid_index_.built == 0 && BuildSolidIndex() == 0) return 0;
    // Bytes left from an earlier extraction would otherwise be served as the start of this block.
    block_bytes_left_ = 0;
    if (file_->Seek(solid_index_.block_positions[i]) == 0) ReadError();
    // The keystream runs on from block to block, so the copy saved at this block spares
    // deciphering everything before it.
    if (data_enciphered_ != 0) cipher_ = solid_index_.snapshots[solid_index_.block_numbers[i]];
    decipher_reads_ = data_enciphered_;
    const std::uint32_t offset = solid_index_.block_offsets[i];
    progress_total_ += offset;
    // These bytes belong to earlier entries. They bypass WriteChunk, so the running CRC covers
    // this entry alone.
    ReadDecoded(nullptr, file_.get(), offset);
    ReadDecoded(out, file_.get(), entry.unpacked_size);
  }

  if (check_entry_crc_ != 0 && running_crc_ != entry.crc32) Notify(NyxArchiveNotify::EntryCrcError, name);
  return 1;
}

int NyxArchiveReader::BuildSolidIndex() {
  // Without a hook the answer is -1, which counts as a refusal.
  if (Notify(NyxArchiveNotify::SolidArchive, std::string()) != 0) return 0;
  const std::uint64_t start = static_cast<std::uint64_t>(base_offset_) + data_start_;
  if (file_->Seek(start) == 0) ReadError();
  block_bytes_left_ = 0;
  std::uint32_t blocks = 0;
  std::uint64_t block_position = start;
  std::uint32_t offset_in_block = 0;
  if (data_enciphered_ != 0) cipher_.SetKey(KeyBase());
  solid_index_ = SolidIndex{};
  solid_index_.block_positions.assign(entry_count_, 0);
  solid_index_.block_numbers.assign(entry_count_, 0);
  solid_index_.block_offsets.assign(entry_count_, 0);

  // Each block keeps the cipher as it stands at the block's first byte.
  auto open_block = [&] {
    // The cipher and the position are saved before SkipBlock, which moves both on.
    solid_index_.snapshots.push_back(cipher_);
    block_position = file_->Tell();
    block_bytes_left_ = SkipBlock(file_.get());
    offset_in_block = 0;
    ++blocks;
  };
  for (std::uint32_t j = 0; j < entry_count_; ++j) {
    decipher_reads_ = data_enciphered_;
    std::uint64_t left = entries_[j].unpacked_size;
    // Opened before the entry is recorded, so that one beginning on a block boundary points at the
    // new block. With blocks of 1000 bytes and entries of 600, 700 and 300, the second starts in
    // block 0 at 600 and the third in block 1 at 300.
    if (left > 0 && block_bytes_left_ == 0) open_block();
    solid_index_.block_positions[j] = block_position;
    // For empty entries ahead of the first block this wraps to the largest value. It is not used
    // as an index, because ExtractEntry returns early for empty entries.
    solid_index_.block_numbers[j] = blocks - 1;
    solid_index_.block_offsets[j] = offset_in_block;
    while (left > 0) {
      if (block_bytes_left_ == 0) open_block();
      const auto take = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, block_bytes_left_));
      left -= take;
      block_bytes_left_ -= take;
      offset_in_block += take;
    }
  }
  solid_index_.built = 1;
  return 1;
}

// The block state outlasts the call, so a second call goes on in the same decoded block where the
// first one stopped.
void NyxArchiveReader::ReadDecoded(NyxStream* out, NyxStream* in, std::uint64_t n) {
  while (n > 0) {
    if (block_bytes_left_ == 0) {
      const std::uint32_t length = ReadBlock(output_buffer_.get(), in);
      block_bytes_left_ = length;
      block_offset_ = 0;
      progress_done_ += length;
      Progress(progress_done_, progress_total_);
    }
    const auto take = static_cast<std::uint32_t>(std::min<std::uint64_t>(block_bytes_left_, n));
    if (out != nullptr) WriteChunk(out, output_buffer_.get() + block_offset_, take);
    block_bytes_left_ -= take;
    block_offset_ += take;
    n -= take;
  }
}

void NyxArchiveReader::DecompressData(NyxStream* out, NyxStream* in, std::uint64_t n) {
  while (n > 0) {
    const std::uint32_t length = ReadBlock(output_buffer_.get(), in);
    WriteChunk(out, output_buffer_.get(), length);
    // Blocks are written whole, so the last may exceed what is left; the minimum then ends the
    // loop at 0 instead of wrapping n.
    n -= std::min<std::uint64_t>(length, n);
    progress_done_ += length;
    Progress(progress_done_, progress_total_);
  }
}

void NyxArchiveReader::CopyData(NyxStream* out, NyxStream* in, std::uint64_t n) {
  RequireBuffers();
  while (n > 0) {
    // The output buffer is slightly larger than one chunk. An entry of 2500000 bytes goes through
    // as 1048576, 1048576 and 402848.
    const auto chunk = static_cast<std::uint32_t>(std::min(n, kCopyChunk));
    ReadChunk(output_buffer_.get(), in, chunk);
    WriteChunk(out, output_buffer_.get(), chunk);
    n -= chunk;
    progress_done_ += chunk;
    Progress(progress_done_, progress_total_);
  }
}
