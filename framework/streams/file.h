#pragma once
// A stream over a file of the file system, opened by name and mode, with
// 64-bit positions, a size taken at open and an optional process-wide retry
// hook that is asked after a failed system call.
#include <cstdint>
#include <string>

#include "framework/streams/scoped_buffer.h"
#include "framework/streams/stream.h"

class NyxFile;

// Asked with the failed operation (NyxFile::Operation) and the file; a
// non-zero answer repeats the call, 0 gives up.
using FileRetryFunction = int (*)(int operation, NyxFile* file);

// Installs the retry hook for every file (null: report failures at once).
void SetFileRetryHook(FileRetryFunction hook);

class NyxFile : public NyxStream {
 public:
  enum Mode : std::uint32_t {
    ModeRead = 0,             // an existing file, for reading
    ModeWrite = 1,            // an existing file, for writing
    ModeReadWrite = 2,        // an existing file, for both
    ModeCreate = 3,           // created or cut to 0 bytes, for writing
    ModeCreateReadWrite = 4,  // created or cut to 0 bytes, for both
  };

  enum Operation : int {
    OperationRead = 0,
    OperationWrite = 1,
    OperationOpen = 2,
    OperationSeek = 3,
  };

  NyxFile() = default;
  ~NyxFile() override;

  // Up to n bytes from the position. A successful read that delivers no byte
  // (also a request of 0) sets the end flag; a failed one leaves it alone
  // and returns the bytes delivered before the failure.
  std::uint32_t Read(void* dst, std::uint32_t n) override;
  std::uint32_t Write(const void* src, std::uint32_t n) override;
  // From the start of the file; does not touch the end flag.
  int Seek(std::uint64_t position) override;
  // The position, or all ones when it cannot be had.
  std::uint64_t Tell() override;

  // The name given to the last Open, as given.
  virtual std::string GetName() const;
  // Opens the remembered name again in mode; 0 when there is none.
  virtual int Reopen(std::uint32_t mode);
  virtual int OpenRead(const std::string& name);
  // Remembers name and mode (also when the open fails), closes a file still
  // open and opens name, resolved by MakeFullPath, in mode. Only a regular
  // file is opened: a FIFO, a device or a directory, or a link to one, is
  // refused without being waited on. A non-empty file clears the end flag.
  // 1 or 0.
  virtual int Open(const std::string& name, std::uint32_t mode);
  // Closes the file if one is open; size, data and end flag stay. Returns 1.
  virtual int Close();
  // Loads the named file's whole content (below 4 GiB) into the file's
  // buffer, leaving the file open; when the file cannot be opened, the
  // member that stands for it in a per-directory archive (LoadFromArchive).
  // 1 on success. A failed load leaves no buffer and a size of 0; a new
  // load frees the buffer of the one before.
  virtual int LoadWhole(const std::string& name);
  // Loads the member that stands for the named file from the archive named
  // after the innermost directory of its full path that has one ("dir.dat",
  // else "dir.gca", beside the directory), walking up towards the root; the
  // member's name is the path from that directory on. Only the first
  // archive found is asked. 1 on success, with the file closed and holding
  // only the data; on failure no buffer and a size of 0.
  virtual int LoadFromArchive(const std::string& name);
  // The file descriptor, -1 while closed.
  virtual int GetHandle() const;
  // In mode 0 the size taken at Open; otherwise the size is asked again and
  // kept (0 when it cannot be had).
  virtual std::uint64_t GetSize();
  // The whole-file buffer, null unless one was loaded.
  virtual std::uint8_t* GetData() const;
  // Closes the file and frees the buffer; the size becomes 0.
  virtual void Release();

 private:
  friend struct NyxFileProbe;  // tests: a stream over a pipe

  std::string name_;
  int handle_ = -1;
  std::uint64_t size_ = 0;
  NyxScopedBuffer data_;
  std::uint32_t mode_ = ModeRead;
};
