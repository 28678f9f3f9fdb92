#pragma once
// The reader of one GCA archive: its settings, path, base offset and open
// file, the directory once read, the work buffers of the block decoder, two
// optional hooks through which it reports progress and asks its owner, and
// the state that block decoding and extraction carry from call to call.
//
// Read, write and format errors are thrown as NyxException (code 5 read or
// format error, code 6 write error); the reader catches none of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/archive/archive_entry.h"
#include "framework/archive/entropy_models.h"
#include "framework/archive/page_aligned_buffer.h"
#include "framework/archive/stream_cipher.h"
#include "framework/streams/crc32.h"
#include "framework/streams/file.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/stream.h"
#include "framework/util/cpu_path.h"

class NyxArchiveReader;

// Asked with the bytes done so far and the total; the answer is ignored.
using NyxProgressHook = int (*)(std::uint64_t done, std::uint64_t total, NyxArchiveReader* reader);
// Told a NyxArchiveNotify code and an entry name (or an empty text); the
// answer decides the questions that the code's table gives.
using NyxNotifyHook = int (*)(std::uint32_t code, std::string name, NyxArchiveReader* reader);

class NyxArchiveReader {
 public:
  // Sizes of the six work buffers, allocated together in this order.
  static constexpr std::uint32_t kBlockBufferSize = 1048608;
  static constexpr std::uint32_t kOutputBufferSize = 1048608;
  static constexpr std::uint32_t kStageBufferSize = 1048576;
  static constexpr std::uint32_t kTransformBufferSize = 1048576;
  static constexpr std::uint32_t kTransformVectorEntries = 1048576;
  // 65,536 positions and 32 bytes more.
  static constexpr std::uint32_t kLzpTableBytes = 262176;

  NyxArchiveReader();
  NyxArchiveReader(const NyxArchiveReader&) = delete;
  NyxArchiveReader& operator=(const NyxArchiveReader&) = delete;
  ~NyxArchiveReader();

  // Allocates a fresh set of the six work buffers, zero-filled and with
  // every LZP position -1, and replaces the old set with it. 1 on success;
  // 0 when any allocation fails, and then the old set stays as it was.
  int AllocBuffers();
  // Close, then releases the work buffers.
  void FreeBuffers();

  // Takes a copy of path; the directory counts as not read. An open file
  // stays open until the next directory reading replaces it.
  void SetPath(const std::string& path);
  // Opens the path for reading as the reader's file (closing one held
  // before). 1 or 0; a file whose open failed stays held until Close.
  int OpenFile();
  // Closes and drops the file and forgets the directory. Returns 1.
  int Close();

  // The progress hook's answer, 1 without a hook.
  int Progress(std::uint64_t done, std::uint64_t total);
  // The notify hook's answer, -1 without a hook.
  int Notify(std::uint32_t code, const std::string& name);
  void SetProgressHook(NyxProgressHook hook) { progress_hook_ = hook; }
  void SetNotifyHook(NyxNotifyHook hook) { notify_hook_ = hook; }

  // Reads exactly n bytes of stream into buffer, deciphered when the reader
  // deciphers reads; fewer is code 5.
  void ReadChunk(std::uint8_t* buffer, NyxStream* stream, std::uint32_t n);
  // Writes exactly n bytes to out, adding them to the running CRC when the
  // entry CRC is checked; fewer is code 6.
  void WriteChunk(NyxStream* out, const std::uint8_t* data, std::uint32_t n);

  // Every cell of the entropy models = 2048.
  void ResetModels();
  // The order-0 tree and length model = 2048; the order-1 models stay.
  void ResetOrder0Models();
  // Decodes the stage stream input into exactly n bytes at out (n at most
  // the stage buffer's size) under a "GCF2" parameter word. Returns 1; a run
  // past n is code 5.
  int DecodeStage(std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n, std::uint32_t params);
  // The stage of a "GCF1" block.
  int DecodeStageFixed(std::uint8_t* out, NyxMemoryStream* input, std::uint32_t n);

  // Reads one block from stream and decodes it into out (the output
  // buffer); returns its output length.
  std::uint32_t ReadBlock(std::uint8_t* out, NyxStream* stream);
  // Decodes the block held in the block buffer into out; returns its output
  // length, or 0 for a block whose tag is none of the three.
  std::uint32_t DecodeBlock(std::uint8_t* out, const std::uint8_t* block);
  // Passes over one block of stream (advancing the keystream over it when
  // the reader deciphers reads); returns its output length.
  std::uint32_t SkipBlock(NyxStream* stream);
  // The inverse Burrows-Wheeler transform of src[0, n) into dst, src being
  // the last column of the sorted rotations and primary the row of the
  // rotation that starts at the first byte. Returns 1.
  int InverseBwt(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t n, std::uint32_t primary);
  // Rebuilds outLength bytes at dst (the output buffer) from the n literals
  // and the decisions of the LZP stream, predicting matches from the
  // position table that persists from block to block. Returns 1.
  int ExpandLzp(std::uint8_t* dst, const std::uint8_t* literals, std::uint32_t n, NyxMemoryStream* lzp,
                std::uint32_t outLength);

  // The file offset at which the archive begins; every position of the
  // format is relative to it. Given before the first query.
  void SetBaseOffset(std::uint32_t offset) { base_offset_ = offset; }

  // Reads the directory now: ReadDirectory's result.
  int Open();
  // Reads the directory of the archive at the path and base offset: 1 on
  // success, 0 on failure. A breached limit or a malformed block chain is
  // code 5, a compressed directory that decodes to more than its stated
  // size code 6.
  int ReadDirectory();
  // The same for a "GCA3" directory, read from the file's position.
  int ReadDirectoryGca3();
  // The queries read the directory first while it is not read; they answer
  // 0 or empty when it cannot be, or when i is outside 0 to count - 1.
  std::uint32_t GetEntryCount();
  std::string GetEntryName(int i);
  std::uint64_t GetEntrySize(int i);

  // Writes entry index, deciphered and decoded, to buffer, which holds at
  // least the entry's unpacked size: 1 on success, 0 on failure.
  int Extract(int index, void* buffer);
  // Writes entry index to out; name goes with a CRC-32 mismatch notice.
  int ExtractEntry(NyxStream* out, int index, const std::string& name);
  // Finds, per entry of a solid archive, the block its data starts in and
  // the cipher state at that block. 1, or 0 when the owner refuses.
  int BuildSolidIndex();
  // n stored bytes of in copied to out in chunks of at most 1 MiB.
  void CopyData(NyxStream* out, NyxStream* in, std::uint64_t n);
  // Blocks of in decoded to out until n bytes are written.
  void DecompressData(NyxStream* out, NyxStream* in, std::uint64_t n);
  // n bytes of decoded output from the current block on, written to out or,
  // with out null, passed over.
  void ReadDecoded(NyxStream* out, NyxStream* in, std::uint64_t n);

  // Lets tests look at and set the reader's inner state.
  friend struct NyxArchiveReaderProbe;

 private:
  // Per entry of a solid archive, where its block starts and which block it
  // is, and one cipher copy per block taken at its first stored byte.
  struct SolidIndex {
    int built = 0;
    std::vector<NyxStreamCipher> snapshots;
    std::vector<std::uint64_t> block_positions;
    std::vector<std::uint32_t> block_numbers;
    std::vector<std::uint32_t> block_offsets;
  };

  // Code 5 unless the work buffers exist.
  void RequireBuffers() const;
  // Code 5 unless a "GCF1" or "GCF2" header's sizes fit the work areas.
  static void CheckCompressedHeader(const std::uint8_t* header, std::uint32_t header_size);
  // The password, or the default pass phrase while there is none.
  std::string KeyBase() const;
  // Asks about and deciphers an enciphered directory's n bytes, then checks
  // the zero word at zero_word_at among them; 0 when the owner's answers
  // stop the reading.
  int DecipherDirectory(std::uint8_t* bytes, std::uint32_t n, std::int64_t zero_word_at);
  // The decoded_size bytes that the block chain in window decodes to, with
  // work buffers of the reading's own while the reader has none; false when
  // those cannot be had.
  bool DecodeDirectory(const std::uint8_t* window, std::uint32_t window_size, std::uint32_t decoded_size,
                       std::vector<std::uint8_t>* decoded);
  // Releases the work buffers and nothing else; the file stays open.
  void ReleaseWorkBuffers();
  // Takes the parsed names and records as the directory.
  void AcceptDirectory(std::vector<std::string> names, std::vector<NyxArchiveEntry> entries);

  int buffers_ready_ = 0;
  int data_compressed_ = 1;
  int check_entry_crc_ = 1;
  int data_enciphered_ = 0;
  int decipher_reads_ = 0;
  int verify_directory_crc_ = 1;
  int password_given_ = 0;
  int solid_ = 0;
  std::string password_;
  std::string path_;
  std::unique_ptr<NyxFile> file_;
  int directory_read_ = 0;
  std::uint32_t entry_count_ = 0;
  std::uint32_t data_start_ = 0;
  std::uint32_t base_offset_ = 0;
  std::vector<std::string> names_;
  std::vector<NyxArchiveEntry> entries_;
  // Per entry, where its stored data begins after the data start: the sum
  // of the stored sizes before it, all ones when that sum overflows.
  std::vector<std::uint64_t> data_offsets_;

  std::unique_ptr<std::uint8_t[]> block_buffer_;
  std::unique_ptr<std::uint8_t[]> output_buffer_;
  std::unique_ptr<std::uint8_t[]> stage_buffer_;
  std::unique_ptr<std::uint8_t[]> transform_buffer_;
  NyxPageAlignedBuffer<std::uint32_t> transform_vector_;
  std::unique_ptr<std::int32_t[]> lzp_table_;

  NyxProgressHook progress_hook_ = nullptr;
  NyxNotifyHook notify_hook_ = nullptr;

  // The form of the decoder's loops (framework/util/cpu_path.h); the CRC
  // calculator and the cipher's generator choose theirs the same way.
  NyxCpuPath cpu_path_ = NyxChosenCpuPath();
  NyxCRC32 crc_;
  std::uint32_t running_crc_ = 0;
  NyxStreamCipher cipher_;
  NyxEntropyModels models_{};
  std::uint64_t progress_total_ = 0;
  std::uint64_t progress_done_ = 0;
  std::uint64_t progress_in_block_ = 0;
  std::uint32_t block_offset_ = 0;
  std::uint32_t block_bytes_left_ = 0;
  SolidIndex solid_index_;
};
