#include "framework/streams/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "framework/util/path.h"

namespace {

std::atomic<FileRetryFunction> FileRetryHook{nullptr};

// Largest transfer handed to one read(2) or write(2) call.
constexpr std::uint32_t kTransferPiece = 1u << 30;

bool AskRetry(int operation, NyxFile* file) {
  const FileRetryFunction hook = FileRetryHook.load();
  return hook != nullptr && hook(operation, file) != 0;
}

int OpenFlags(std::uint32_t mode) {
  switch (mode) {
    case NyxFile::ModeRead: return O_RDONLY;
    case NyxFile::ModeWrite: return O_WRONLY;
    case NyxFile::ModeReadWrite: return O_RDWR;
    case NyxFile::ModeCreate: return O_WRONLY | O_CREAT | O_TRUNC;
    case NyxFile::ModeCreateReadWrite: return O_RDWR | O_CREAT | O_TRUNC;
    default: return -1;
  }
}

// open(2) that retries when a signal interrupts it and keeps only regular
// files: a FIFO, a device or a directory (or a link to one) is refused with
// EINVAL (EISDIR for a directory). The open does not wait for a FIFO's other
// end; the descriptor is put back into blocking mode.
int OpenDescriptor(const std::string& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
      error = errno;
    } else if (!S_ISREG(info.st_mode)) {
      error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
      const int status = ::fcntl(fd, F_GETFL);
      if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) error = errno;
    }
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
  }
}

// The size of the open file, or false when it cannot be had.
bool QuerySize(int fd, std::uint64_t* size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  *size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

}  // namespace

void SetFileRetryHook(FileRetryFunction hook) { FileRetryHook.store(hook); }

NyxFile::~NyxFile() { Release(); }

std::string NyxFile::GetName() const { return name_; }

int NyxFile::Reopen(std::uint32_t mode) {
  if (name_.empty()) return 0;
  const std::string name = name_;
  return Open(name, mode);
}

int NyxFile::OpenRead(const std::string& name) { return Open(name, ModeRead); }

int NyxFile::Open(const std::string& name, std::uint32_t mode) {
  name_ = name;
  mode_ = mode;
  Close();
  const std::string full = MakeFullPath(name);
  const int flags = OpenFlags(mode);
  if (flags < 0) return 0;
  const std::string system_path = ToSystemPath(full);
  int fd = OpenDescriptor(system_path, flags);
  while (fd < 0 && AskRetry(OperationOpen, this)) fd = OpenDescriptor(system_path, flags);
  if (fd < 0) return 0;
  handle_ = fd;
  if (!QuerySize(fd, &size_)) size_ = 0;
  if (size_ != 0) eof_ = 0;
  return 1;
}

int NyxFile::Close() {
  if (handle_ != -1) {
    ::close(handle_);
    handle_ = -1;
  }
  return 1;
}

// The system may hand over fewer bytes than asked (a pipe, a signal): the
// loop gathers the whole request, stopping early only at the end of the file
// or at a failure the hook does not retry. One call is made even for n = 0.
std::uint32_t NyxFile::Read(void* dst, std::uint32_t n) {
  auto* bytes = static_cast<std::uint8_t*>(dst);
  std::uint32_t done = 0;
  for (;;) {
    const ssize_t got = ::read(handle_, bytes + done, std::min(n - done, kTransferPiece));
    if (got > 0) {
      done += static_cast<std::uint32_t>(got);
      if (done == n) break;
    } else if (got == 0) {
      break;
    } else if (errno != EINTR && !AskRetry(OperationRead, this)) {
      return done;
    }
  }
  if (done == 0) eof_ = 1;
  return done;
}

// Gathers short writes in the same way as Read.
std::uint32_t NyxFile::Write(const void* src, std::uint32_t n) {
  const auto* bytes = static_cast<const std::uint8_t*>(src);
  std::uint32_t done = 0;
  for (;;) {
    const ssize_t put = ::write(handle_, bytes + done, std::min(n - done, kTransferPiece));
    if (put > 0) {
      done += static_cast<std::uint32_t>(put);
      if (done == n) return done;
    } else if (put == 0) {
      return done;
    } else if (errno != EINTR && !AskRetry(OperationWrite, this)) {
      return done;
    }
  }
}

int NyxFile::Seek(std::uint64_t position) {
  for (;;) {
    if (position <= static_cast<std::uint64_t>(INT64_MAX) &&
        ::lseek(handle_, static_cast<off_t>(position), SEEK_SET) != -1) {
      return 1;
    }
    if (!AskRetry(OperationSeek, this)) return 0;
  }
}

std::uint64_t NyxFile::Tell() {
  const off_t position = ::lseek(handle_, 0, SEEK_CUR);
  return position == -1 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(position);
}

std::uint64_t NyxFile::GetSize() {
  if (mode_ == ModeRead) return size_;
  if (!QuerySize(handle_, &size_)) size_ = 0;
  return size_;
}

int NyxFile::GetHandle() const { return handle_; }

std::uint8_t* NyxFile::GetData() const { return data_.Get(); }

void NyxFile::Release() {
  Close();
  data_.Release();
  size_ = 0;
}
