// Whole-file loads into a file object's buffer, with the fall-back to a
// per-directory archive for a file that cannot be opened.
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

#include "framework/archive/archive_reader.h"
#include "framework/streams/file.h"
#include "framework/util/path.h"
#include "framework/util/sjis.h"

namespace {

constexpr std::uint64_t kMaxWholeFile = std::uint64_t{1} << 32;

// n bytes from the descriptor's position, asking no retry hook. The system
// hands over large reads in parts, so the parts are gathered; a signal
// that interrupts a read repeats it.
bool ReadDirect(int fd, std::uint8_t* dst, std::uint64_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, dst, n);
    if (got > 0) {
      dst += got;
      n -= static_cast<std::uint64_t>(got);
    } else if (got == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

// The archive that stands for the full path's innermost directory that has
// one, and the member name in it: the path after the archive's directory,
// so that a\b\c\f.bmp is c\f.bmp in a\b\c.dat.
bool FindArchiveFor(const std::string& full, std::string* archive, std::string* member) {
  std::string prefix = full;
  for (;;) {
    const int k = SjisFindLastChar(prefix.c_str(), '\\');
    if (k < 0) return false;
    prefix.resize(static_cast<std::size_t>(k));
    if (FileExists(prefix + ".dat") != 0) {
      *archive = prefix + ".dat";
      break;
    }
    if (FileExists(prefix + ".gca") != 0) {
      *archive = prefix + ".gca";
      break;
    }
  }
  const int separator = SjisFindLastChar(archive->c_str(), '\\');
  *member = full.substr(static_cast<std::size_t>(separator + 1));
  return true;
}

}  // namespace

int NyxFile::LoadWhole(const std::string& name) {
  data_.Release();
  size_ = 0;
  if (OpenRead(name) == 0) return LoadFromArchive(name) != 0 ? 1 : 0;
  std::uint8_t* block = size_ < kMaxWholeFile ? new (std::nothrow) std::uint8_t[size_] : nullptr;
  if (block == nullptr || !ReadDirect(handle_, block, size_)) {
    delete[] block;
    Close();
    size_ = 0;
    return 0;
  }
  data_.Reset(block);
  return 1;
}

int NyxFile::LoadFromArchive(const std::string& name) {
  data_.Release();
  size_ = 0;
  // The reader's errors, thrown or allocation failures, end the load with
  // failure here.
  try {
    std::string archive;
    std::string member;
    if (!FindArchiveFor(MakeFullPath(name), &archive, &member)) return 0;
    const auto reader = std::make_unique<NyxArchiveReader>();
    if (reader->AllocBuffers() == 0) return 0;
    reader->SetPath(archive);
    reader->SetBaseOffset(0);
    if (reader->Open() == 0) return 0;
    const std::uint32_t count = reader->GetEntryCount();
    std::uint32_t index = 0;
    while (index < count && reader->GetEntryName(static_cast<int>(index)) != member) ++index;
    if (index == count) return 0;

    const std::uint64_t size = reader->GetEntrySize(static_cast<int>(index));
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[static_cast<std::uint32_t>(size)]);
    if (!block) {
      Close();
      return 0;
    }
    if (reader->Extract(static_cast<int>(index), block.get()) == 0) return 0;
    reader->Close();
    reader->FreeBuffers();
    Close();
    data_.Reset(block.release());
    size_ = size;
    return 1;
  } catch (...) {
    return 0;
  }
}
