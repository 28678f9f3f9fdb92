#include "framework/archive/archive_reader.h"

#include <algorithm>
#include <new>

#include "framework/archive/gcf_format.h"
#include "framework/util/exception.h"

namespace {

// A zero-filled array of n elements, or null when it cannot be had. Zero
// filling keeps every decoded byte independent of old heap contents, even
// where a prediction copies bytes that no block wrote.
template <typename T>
std::unique_ptr<T[]> AllocateZeroed(std::size_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

}  // namespace

NyxArchiveReader::NyxArchiveReader() = default;

NyxArchiveReader::~NyxArchiveReader() { FreeBuffers(); }

int NyxArchiveReader::AllocBuffers() {
  // The new set is complete before it replaces the old one, so a failed
  // allocation leaves the reader exactly as it was.
  auto block = AllocateZeroed<std::uint8_t>(kBlockBufferSize);
  auto output = AllocateZeroed<std::uint8_t>(kOutputBufferSize);
  auto stage = AllocateZeroed<std::uint8_t>(kStageBufferSize);
  auto transform = AllocateZeroed<std::uint8_t>(kTransformBufferSize);
  auto vector = NyxPageAlignedBuffer<std::uint32_t>::Allocate(kTransformVectorEntries);
  auto lzp = AllocateZeroed<std::int32_t>(kLzpTableBytes / sizeof(std::int32_t));
  if (!block || !output || !stage || !transform || !vector || !lzp) return 0;
  std::fill_n(lzp.get(), kLzpTableEntries, -1);
  block_buffer_ = std::move(block);
  output_buffer_ = std::move(output);
  stage_buffer_ = std::move(stage);
  transform_buffer_ = std::move(transform);
  transform_vector_ = std::move(vector);
  lzp_table_ = std::move(lzp);
  buffers_ready_ = 1;
  return 1;
}

void NyxArchiveReader::FreeBuffers() {
  Close();
  ReleaseWorkBuffers();
}

void NyxArchiveReader::RequireBuffers() const {
  if (buffers_ready_ == 0) throw NyxException(NyxException::ReadFailed);
}

void NyxArchiveReader::SetPath(const std::string& path) {
  path_ = path;
  directory_read_ = 0;
}

int NyxArchiveReader::OpenFile() {
  if (file_) Close();
  file_.reset(new (std::nothrow) NyxFile);
  if (!file_) return 0;
  return file_->Open(path_, NyxFile::ModeRead) != 0 ? 1 : 0;
}

int NyxArchiveReader::Close() {
  if (file_) {
    file_->Close();
    file_.reset();
  }
  directory_read_ = 0;
  names_.clear();
  entries_.clear();
  solid_index_.built = 0;
  solid_index_.snapshots.clear();
  solid_index_.block_positions.clear();
  solid_index_.block_numbers.clear();
  solid_index_.block_offsets.clear();
  return 1;
}

int NyxArchiveReader::Progress(std::uint64_t done, std::uint64_t total) {
  if (progress_hook_ == nullptr) return 1;
  return progress_hook_(done, total, this);
}

int NyxArchiveReader::Notify(std::uint32_t code, const std::string& name) {
  if (notify_hook_ == nullptr) return -1;
  return notify_hook_(code, name, this);
}
