#include "framework/archive/nyx_archive.h"

#include <new>

#include "framework/archive/archive_reader.h"

namespace {

// Runs a reading operation of the reader; whatever it throws (its read and
// format errors, or a failed allocation) ends the call with fallback.
template <typename Result, typename Operation>
Result Guarded(NyxArchiveReader* reader, Result fallback, Operation operation) {
  if (reader == nullptr) return fallback;
  try {
    return operation(*reader);
  } catch (...) {
    return fallback;
  }
}

}  // namespace

// A facade whose reader cannot be had answers every call with failure.
NyxArchive::NyxArchive() : reader_(new (std::nothrow) NyxArchiveReader) {}

NyxArchive::~NyxArchive() { Destroy(); }

int NyxArchive::Init() { return reader_ != nullptr ? reader_->AllocBuffers() : 0; }

void NyxArchive::SetPath(const std::string& path) {
  Guarded(reader_, 0, [&](NyxArchiveReader& reader) {
    reader.SetPath(path);
    return 0;
  });
}

void NyxArchive::SetBaseOffset(std::uint32_t offset) {
  if (reader_ != nullptr) reader_->SetBaseOffset(offset);
}

std::uint32_t NyxArchive::GetCount() {
  return Guarded(reader_, std::uint32_t{0}, [](NyxArchiveReader& reader) { return reader.GetEntryCount(); });
}

std::string NyxArchive::GetName(int i) {
  return Guarded(reader_, std::string(), [i](NyxArchiveReader& reader) { return reader.GetEntryName(i); });
}

std::uint64_t NyxArchive::GetSize(int i) {
  return Guarded(reader_, std::uint64_t{0}, [i](NyxArchiveReader& reader) { return reader.GetEntrySize(i); });
}

int NyxArchive::Extract(int i, void* buffer) {
  return Guarded(reader_, 0, [&](NyxArchiveReader& reader) { return reader.Extract(i, buffer); });
}

int NyxArchive::Extract(int i, void* buffer, std::uint64_t capacity) {
  return Guarded(reader_, 0, [&](NyxArchiveReader& reader) {
    if (reader.GetEntrySize(i) > capacity) return 0;
    return reader.Extract(i, buffer);
  });
}

void NyxArchive::Destroy() {
  delete reader_;
  reader_ = nullptr;
}
