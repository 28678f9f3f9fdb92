/*
 * Gives tests raw pointers, references, values and setters for the inner members of a
 * NyxArchiveReader, and holds no state of its own. The pointers come from the reader's owning
 * members, so the reader keeps ownership, and a pointer taken before a call that allocates or
 * frees buffers must be fetched again after it. The setters put a reader into a state directly,
 * without an archive that would lead there.
 */
#pragma once
// Test access to the archive reader's inner state.
#include <cstdint>

#include "framework/archive/archive_reader.h"

struct NyxArchiveReaderProbe {
  static std::uint8_t* BlockBuffer(NyxArchiveReader& r) { return r.block_buffer_.get(); }
  static std::uint8_t* OutputBuffer(NyxArchiveReader& r) { return r.output_buffer_.get(); }
  static std::uint8_t* StageBuffer(NyxArchiveReader& r) { return r.stage_buffer_.get(); }
  static std::uint8_t* TransformBuffer(NyxArchiveReader& r) { return r.transform_buffer_.get(); }
  static std::uint32_t* TransformVector(NyxArchiveReader& r) { return r.transform_vector_.get(); }
  static std::int32_t* LzpTable(NyxArchiveReader& r) { return r.lzp_table_.get(); }
  static int BuffersReady(const NyxArchiveReader& r) { return r.buffers_ready_; }
  static const NyxEntropyModels& Models(const NyxArchiveReader& r) { return r.models_; }
  static NyxStreamCipher& Cipher(NyxArchiveReader& r) { return r.cipher_; }
  static void SetDecipherReads(NyxArchiveReader& r, int on) { r.decipher_reads_ = on; }
  static void SetCheckEntryCrc(NyxArchiveReader& r, int on) { r.check_entry_crc_ = on; }
  static std::uint32_t RunningCrc(const NyxArchiveReader& r) { return r.running_crc_; }
  static void SetProgress(NyxArchiveReader& r, std::uint64_t done, std::uint64_t total, std::uint64_t in_block) {
    r.progress_done_ = done;
    r.progress_total_ = total;
    r.progress_in_block_ = in_block;
  }
  static std::uint64_t InBlock(const NyxArchiveReader& r) { return r.progress_in_block_; }
  static int DirectoryRead(const NyxArchiveReader& r) { return r.directory_read_; }
  // Only sets the flag, so that a test can watch another call clear it; no directory is read.
  static void SetDirectoryRead(NyxArchiveReader& r) { r.directory_read_ = 1; }
  static bool HoldsFile(const NyxArchiveReader& r) { return r.file_ != nullptr; }
  static NyxFile* File(NyxArchiveReader& r) { return r.file_.get(); }
  // The form of the decoding loops and of the CRC-32.
  static void SetCpuPath(NyxArchiveReader& r, NyxCpuPath path) {
    r.cpu_path_ = path;
    // The CRC object takes its path at construction, so it is replaced along with cpu_path_;
    // otherwise the two would run on different paths.
    r.crc_ = NyxCRC32(path);
  }
  static NyxEntropyModels& MutableModels(NyxArchiveReader& r) { return r.models_; }
};
