#pragma once
// The archive facade: the one framework object that other subsystems hold.
// It owns an archive reader and turns every error the reader throws into a
// failed call, so no exception ever leaves it.
#include <cstdint>
#include <string>

class NyxArchiveReader;

class NyxArchive {
 public:
  NyxArchive();
  virtual ~NyxArchive();
  NyxArchive(const NyxArchive&) = delete;
  NyxArchive& operator=(const NyxArchive&) = delete;

  // Allocates the reader's work buffers: 1 on success, else 0.
  virtual int Init();
  // The archive file; it is opened and its directory read at the first query.
  virtual void SetPath(const std::string& path);
  // Where the archive begins inside its file; given before the first query.
  virtual void SetBaseOffset(std::uint32_t offset);
  // The number of members; 0 when the directory cannot be read.
  virtual std::uint32_t GetCount();
  // Member i's stored name; empty out of range or when the directory cannot be read.
  virtual std::string GetName(int i);
  // Member i's unpacked size; 0 out of range or when the directory cannot be read.
  virtual std::uint64_t GetSize(int i);
  // Writes member i, deciphered and decoded, to the start of buffer, which
  // holds at least the member's size: 1 on success, 0 on failure.
  virtual int Extract(int i, void* buffer);
  // As above, failing (0) instead of writing beyond capacity bytes.
  virtual int Extract(int i, void* buffer, std::uint64_t capacity);
  // Destroys the reader (closing the archive, releasing the work buffers).
  virtual void Destroy();

 private:
  NyxArchiveReader* reader_;
};

// The byte-reversed value.
std::uint32_t ByteSwap32(std::uint32_t value);

// The file offset just after the first valid "GCAS" marker block within the
// file's first MiB; 0 when the file cannot be read or holds none.
std::uint32_t FindArchiveOffset(const std::string& path);
