// Reading a GCA archive's directory into the entry count, names and
// records, and the queries answered from them. Every region is checked
// against the bytes it is taken from before it is used, and every size is
// checked before the storage it asks for is allocated.
#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "framework/archive/archive_notify.h"
#include "framework/archive/archive_reader.h"
#include "framework/archive/archive_settings.h"
#include "framework/archive/gca_format.h"
#include "framework/util/exception.h"

namespace {

// Little-endian, put together byte by byte, so p needs no alignment and the host's byte order does
// not matter. Each byte is widened before its shift, since a top byte of 0x80 or more would not
// fit a signed int. The bytes 78 56 34 12 give 0x12345678.
std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t LoadU64(const std::uint8_t* p) {
  return LoadU32(p) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}

[[noreturn]] void FormatError() { throw NyxException(NyxException::ReadFailed); }

bool HasGcaPrefix(const std::uint8_t* header) {
  return std::memcmp(header, kGcaTagPrefix, kGcaTagPrefixLength) == 0;
}

// Reads exactly n bytes at the file's position; false on a short read.
bool ReadWhole(NyxFile* file, std::uint8_t* dst, std::uint32_t n) { return file->Read(dst, n) == n; }

// Walks the names region of either layout. A length field or text that
// would run past the region is a format error.
class NamesCursor {
 public:
  NamesCursor(const std::uint8_t* region, std::size_t size) : region_(region), size_(size) {}

  // One byte of length, or two when the second is below 0x20; a second
  // byte beyond the region counts as absent.
  std::string NextShortForm() {
    if (pos_ >= size_) FormatError();
    std::size_t length = region_[pos_];
    std::size_t text = pos_ + 1;
    // Bytes 05 01 mean a length of 5 + 256 * 1 = 261 with the text two bytes on; 05 41 means a
    // text of 5 bytes that starts at the 41.
    if (text < size_ && region_[text] < kGca0LongLengthLimit) {
      length += 256 * static_cast<std::size_t>(region_[text]);
      ++text;
    }
    return Take(text, length);
  }

  // A u16 length, then the text.
  std::string NextU16Form() {
    // pos_ stays within size_, because Take moves it only after its check, so the subtraction
    // cannot wrap.
    if (size_ - pos_ < 2) FormatError();
    const std::size_t length = region_[pos_] | (static_cast<std::size_t>(region_[pos_ + 1]) << 8);
    return Take(pos_ + 2, length);
  }

 private:
  // text must not lie beyond size_, which both callers make sure of. The length is compared with
  // the bytes left, and pos_ then stands at the next name's length field.
  std::string Take(std::size_t text, std::size_t length) {
    if (length > size_ - text) FormatError();
    pos_ = text + length;
    return std::string(reinterpret_cast<const char*>(region_ + text), length);
  }

  const std::uint8_t* region_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The records and the names region of a directory: count records of 32
// bytes at the start of bytes, the names after them.
struct DirectoryRegions {
  const std::uint8_t* records;
  const std::uint8_t* names;
  std::size_t names_size;
};

DirectoryRegions SplitRegions(const std::uint8_t* bytes, std::size_t size, std::uint32_t count) {
  // The product is taken in 64 bits, where a count near 2^32 cannot wrap past the check. Three
  // records in 200 bytes take 96 and leave 104 for the names.
  const std::uint64_t records_size = static_cast<std::uint64_t>(count) * kGcaRecordSize;
  if (records_size > size) FormatError();
  return {bytes, bytes + records_size, size - static_cast<std::size_t>(records_size)};
}

// A chain's window: length bytes from offset, cut at the end of the bytes
// that hold it.
std::uint32_t WindowSize(std::uint64_t offset, std::uint64_t length, std::uint64_t available) {
  // An offset at or past the end gives an empty window and keeps the subtraction below from
  // wrapping. With offset 8, length 100 and 50 bytes available the result is 42.
  if (offset >= available) return 0;
  return static_cast<std::uint32_t>(std::min(length, available - offset));
}

// A decoded size is checked before its buffer is allocated.
void CheckDecodedSize(std::uint32_t decoded_size, std::uint32_t count) {
  // The records alone must fit the decoded size, so a count of 10 needs at least 320 bytes. An
  // inflated count is stopped before anything is decoded.
  if (decoded_size > kGcaMaxDecodedDirectory ||
      static_cast<std::uint64_t>(count) * kGcaRecordSize > decoded_size) {
    FormatError();
  }
}

}  // namespace

// The choice goes by the text being empty, not by password_given_. The directory adds a suffix to
// this base, an entry of a non-solid archive adds its name, and solid data uses the base alone.
std::string NyxArchiveReader::KeyBase() const { return password_.empty() ? kNyxDefaultPassPhrase : password_; }

void NyxArchiveReader::ReleaseWorkBuffers() {
  block_buffer_.reset();
  output_buffer_.reset();
  stage_buffer_.reset();
  transform_buffer_.reset();
  transform_vector_.reset();
  lzp_table_.reset();
  // The flag has to fall with the buffers: RequireBuffers and DecodeDirectory go by it and not by
  // the pointers.
  buffers_ready_ = 0;
}

int NyxArchiveReader::DecipherDirectory(std::uint8_t* bytes, std::uint32_t n, std::int64_t zero_word_at) {
  // A nonzero answer stops the reading. Notify answers -1 without a hook, so an enciphered
  // directory is then read only if password_given_ is set.
  if (password_given_ == 0 && Notify(NyxArchiveNotify::PasswordNeeded, std::string()) != 0) return 0;
  cipher_.SetKey(KeyBase() + kNyxDirectoryKeySuffix);
  // The cipher counts in int; a larger directory goes through in pieces.
  for (std::uint32_t done = 0; done < n;) {
    const std::uint32_t piece = std::min<std::uint32_t>(n - done, INT_MAX);
    cipher_.Decrypt(bytes + done, static_cast<int>(piece));
    done += piece;
  }
  // The zero word must lie within the deciphered bytes.
  if (zero_word_at < 0 || zero_word_at + 4 > n) FormatError();
  // A nonzero word here is taken as the sign of a wrong key. An answer of 0 lets the reading go on
  // with the bytes as they came out.
  if (LoadU32(bytes + zero_word_at) != 0 && Notify(NyxArchiveNotify::KeyError, std::string()) != 0) {
    return 0;
  }
  return 1;
}

bool NyxArchiveReader::DecodeDirectory(const std::uint8_t* window, std::uint32_t window_size,
                                       std::uint32_t decoded_size, std::vector<std::uint8_t>* decoded) {
  // Buffers allocated for this decoding alone go again on every way out.
  struct OwnBuffers {
    NyxArchiveReader* reader;
    // Runs on an exception from DecompressData too. reader stays null when the buffers were there
    // before, and those are kept for later extractions.
    ~OwnBuffers() {
      if (reader != nullptr) reader->ReleaseWorkBuffers();
    }
  } own{nullptr};
  if (buffers_ready_ == 0) {
    if (AllocBuffers() == 0) return false;
    own.reader = this;
  }
  decoded->resize(decoded_size);
  NyxMemoryStream in;
  in.Open(const_cast<std::uint8_t*>(window), window_size);
  NyxMemoryStream out;
  out.Open(decoded->data(), decoded_size);
  // The area was deciphered whole; the chain is read as it now stands.
  decipher_reads_ = 0;
  // The total stays 0 here, so a progress hook called while a directory is decoded gets 0 as its
  // second argument.
  progress_total_ = 0;
  progress_done_ = 0;
  DecompressData(&out, &in, decoded_size);
  return true;
}

void NyxArchiveReader::AcceptDirectory(std::vector<std::string> names, std::vector<NyxArchiveEntry> entries) {
  // The sums of the stored sizes, taken once here so that every extraction
  // finds its data at once.
  std::vector<std::uint64_t> offsets(entries.size());
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    offsets[i] = sum;
    const std::uint64_t stored = entries[i].stored_size;
    // Stored sizes 100, 50 and 70 give offsets 0, 100 and 150. On overflow the sum sticks at the
    // largest value instead of wrapping round to a small offset inside another entry's data;
    // ExtractEntry refuses such an offset when it adds the data start.
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - sum;
    sum = stored > room ? std::numeric_limits<std::uint64_t>::max() : sum + stored;
  }
  names_ = std::move(names);
  entries_ = std::move(entries);
  data_offsets_ = std::move(offsets);
  // Set last, after the allocation that may throw, so the queries and Extract see either a whole
  // directory or none.
  directory_read_ = 1;
}

int NyxArchiveReader::Open() { return ReadDirectory(); }

// Finds the directory, through an outer header if there is one, then deciphers it, checks its CRC
// and decodes it before parsing. The CRC covers deciphered but still compressed bytes, so these
// steps cannot change places.
int NyxArchiveReader::ReadDirectory() {
  directory_read_ = 0;
  entry_count_ = 0;
  solid_index_ = SolidIndex{};
  if (OpenFile() == 0) return 0;

  std::uint8_t first[kGcaOuterHeaderSize];
  if (file_->Seek(base_offset_) == 0 || !ReadWhole(file_.get(), first, sizeof first)) return 0;
  if (!HasGcaPrefix(first)) return 0;
  const bool outer = LoadU32(first) == kGcaOuterTag;
  std::uint64_t position = base_offset_;
  if (outer) {
    if (LoadU32(first + kGcaOuterReservedOffset) != 0) {
      Notify(NyxArchiveNotify::UnknownFormat, std::string());
      return 0;
    }
    const std::uint64_t distance = LoadU64(first + kGcaOuterDirectoryOffset);
    // A huge distance would wrap position round to a place before the archive.
    if (distance > std::numeric_limits<std::uint64_t>::max() - base_offset_) return 0;
    position += distance;
  }

  std::uint8_t header[kGca0HeaderSize];
  if (file_->Seek(position) == 0 || !ReadWhole(file_.get(), header, sizeof header)) return 0;
  if (!HasGcaPrefix(header)) return 0;
  const std::uint32_t tag = LoadU32(header);
  if (tag == kGca0Tag) {
    solid_ = 0;
  } else if (tag == kGca1Tag) {
    solid_ = 1;
  } else if (tag == kGca3Tag) {
    // Reading the header moved the file on, and ReadDirectoryGca3 reads its header again from the
    // first byte.
    if (file_->Seek(position) == 0) return 0;
    return ReadDirectoryGca3();
  } else if (Notify(NyxArchiveNotify::UnknownFormat, std::string()) != 0) {
    // For an unknown tag, an answer of 0 carries on below in the kGca0Tag layout.
    return 0;
  }

  const std::uint32_t flags = LoadU32(header + kGca0FlagsOffset);
  const std::uint32_t count = LoadU32(header + kGca0CountOffset);
  const std::uint32_t size = LoadU32(header + kGca0SizeOffset);
  entry_count_ = count;
  // Behind an outer header the data comes right after that header; without one it follows the
  // directory, whose size counts its own header. Either way the value is relative to base_offset_.
  data_start_ = outer ? kGcaOuterHeaderSize : size;
  // The lower bound keeps area_size from wrapping; the upper one keeps a false size from asking
  // for more memory than the file has bytes.
  if (size < kGca0HeaderSize || size > file_->GetSize()) return 0;

  const std::uint32_t area_size = size - kGca0HeaderSize;
  std::vector<std::uint8_t> area(area_size);
  if (!ReadWhole(file_.get(), area.data(), area_size)) return 0;

  // The zero word is placed from the end in signed 64-bit arithmetic. A short area gives a
  // negative place, which DecipherDirectory rejects.
  if ((flags & kGca0DirEnciphered) != 0 && DecipherDirectory(area.data(), area_size, std::int64_t{area_size} - kGca0ZeroWordFromEnd) == 0) {
    return 0;
  }
  if (verify_directory_crc_ == 1 && (flags & kGca0DirHasCrc) != 0) {
    if (size < kGca0HeaderSize + kGca0CrcWordFromEnd) FormatError();
    const std::uint32_t covered = area_size - kGca0CrcWordFromEnd;
    // One CRC runs over the header as read and then over the area up to the CRC word, the first
    // result seeding the second call.
    running_crc_ = crc_.Update(header, kGca0HeaderSize, 0);
    running_crc_ = crc_.Update(area.data(), covered, running_crc_);
    if (running_crc_ != LoadU32(area.data() + covered) &&
        Notify(NyxArchiveNotify::DirectoryCrcError, std::string()) != 0) {
      return 0;
    }
  }

  std::vector<std::uint8_t> decoded;
  const std::uint8_t* directory = area.data();
  std::size_t directory_size = area_size;
  if ((flags & kGca0DirCompressed) != 0) {
    if (size < kGca0HeaderSize + kGca0ChainOffset) FormatError();
    const std::uint32_t decoded_size = LoadU32(area.data());
    CheckDecodedSize(decoded_size, count);
    const std::uint64_t window_length = decoded_size < kGca0ChainOffset ? 0 : decoded_size - kGca0ChainOffset;
    const std::uint32_t window_size = WindowSize(kGca0ChainOffset, window_length, area_size);
    if (!DecodeDirectory(area.data() + kGca0ChainOffset, window_size, decoded_size, &decoded)) return 0;
    directory = decoded.data();
    directory_size = decoded_size;
  }

  // From here on stored and decoded directories are handled alike. The names region runs to the
  // end of the bytes, and what is left after count names is not examined.
  const DirectoryRegions regions = SplitRegions(directory, directory_size, count);
  NamesCursor cursor(regions.names, regions.names_size);
  std::vector<std::string> names;
  std::vector<NyxArchiveEntry> entries;
  names.reserve(count);
  entries.reserve(count);
  // These settings hold for the archive as a whole, so one flagged entry sets them for all. With
  // three entries and only the second marked compressed, all three are decoded as block chains.
  data_compressed_ = 0;
  check_entry_crc_ = 0;
  data_enciphered_ = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    names.push_back(cursor.NextShortForm());
    const std::uint8_t* record = regions.records + static_cast<std::size_t>(i) * kGcaRecordSize;
    const std::uint32_t entry_flags = LoadU32(record + kGca0RecordFlagsOffset);
    entries.push_back({LoadU32(record + kGca0RecordCrcOffset), LoadU32(record + kGca0RecordUnpackedOffset),
                       LoadU32(record + kGca0RecordStoredOffset)});
    if ((entry_flags & kGcaEntryCompressed) != 0) data_compressed_ = 1;
    if ((entry_flags & kGcaEntryHasCrc) != 0) check_entry_crc_ = 1;
    if ((entry_flags & kGcaEntryEnciphered) != 0) data_enciphered_ = 1;
  }
  AcceptDirectory(std::move(names), std::move(entries));
  return 1;
}

int NyxArchiveReader::ReadDirectoryGca3() {
  std::uint8_t header[kGca3HeaderSize];
  if (!ReadWhole(file_.get(), header, sizeof header)) return 0;
  const std::uint32_t flags = LoadU32(header + kGca3FlagsOffset);
  solid_ = (flags & kGca3Solid) != 0 ? 1 : 0;
  // No flags are read from the records of this layout: the other settings come from the header,
  // and entry CRCs are compared in every case.
  check_entry_crc_ = 1;
  data_compressed_ = (flags & kGca3DataCompressed) != 0 ? 1 : 0;
  data_enciphered_ = (flags & kGca3DataEnciphered) != 0 ? 1 : 0;
  data_start_ = kGcaOuterHeaderSize;
  const std::uint64_t size = LoadU64(header + kGca3SizeOffset);
  if (size < kGca3HeaderSize || size > file_->GetSize()) return 0;
  if (size > std::numeric_limits<std::uint32_t>::max()) FormatError();

  const auto directory_size = static_cast<std::uint32_t>(size);
  std::vector<std::uint8_t> directory(directory_size);
  // The header goes in front so that the offsets below count from the directory's first byte and
  // the CRC takes the header in.
  std::memcpy(directory.data(), header, kGca3HeaderSize);
  if (!ReadWhole(file_.get(), directory.data() + kGca3HeaderSize, directory_size - kGca3HeaderSize)) return 0;
  std::uint8_t* bytes = directory.data();

  if ((flags & kGca3DirEnciphered) != 0 &&
      DecipherDirectory(bytes + kGca3CipherStart, directory_size - kGca3CipherStart,
                        kGca3ZeroWordOffset - kGca3CipherStart) == 0) {
    return 0;
  }
  // The CRC field lies within the bytes it covers and counts as zero there, so the stated value
  // must be saved before the field is cleared. verify_directory_crc_ plays no part in this layout.
  const std::uint32_t stated_crc = LoadU32(bytes + kGca3CrcOffset);
  std::memset(bytes + kGca3CrcOffset, 0, 4);
  running_crc_ = crc_.Update(bytes, directory_size, 0);
  if (running_crc_ != stated_crc && Notify(NyxArchiveNotify::DirectoryCrcError, std::string()) != 0) return 0;

  const std::uint32_t count = LoadU32(bytes + kGca3CountOffset);
  std::vector<std::uint8_t> decoded;
  const std::uint8_t* area = bytes + kGca3HeaderSize;
  std::size_t area_size = directory_size - kGca3HeaderSize;
  if ((flags & kGca3DirCompressed) != 0) {
    if (directory_size < kGca3DecodedSizeOffset + 4) FormatError();
    const std::uint32_t decoded_size = LoadU32(bytes + kGca3DecodedSizeOffset);
    CheckDecodedSize(decoded_size, count);
    // The chain offset counts from the start of the directory, header included, so the window is
    // cut against directory_size and not area_size.
    const std::uint32_t window_size = WindowSize(kGca3ChainOffset, decoded_size, directory_size);
    // With an empty window the chain offset may lie past the buffer, so the pointer stays at its
    // start.
    const std::uint8_t* window = window_size == 0 ? bytes : bytes + kGca3ChainOffset;
    if (!DecodeDirectory(window, window_size, decoded_size, &decoded)) return 0;
    area = decoded.data();
    area_size = decoded_size;
  }

  const DirectoryRegions regions = SplitRegions(area, area_size, count);
  NamesCursor cursor(regions.names, regions.names_size);
  std::vector<std::string> names;
  std::vector<NyxArchiveEntry> entries;
  names.reserve(count);
  entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    names.push_back(cursor.NextU16Form());
    const std::uint8_t* record = regions.records + static_cast<std::size_t>(i) * kGcaRecordSize;
    entries.push_back({LoadU32(record + kGca3RecordCrcOffset), LoadU64(record + kGca3RecordUnpackedOffset),
                       LoadU64(record + kGca3RecordStoredOffset)});
  }
  entry_count_ = count;
  AcceptDirectory(std::move(names), std::move(entries));
  return 1;
}

// A failed reading leaves directory_read_ at 0, so the next query tries again from opening the
// file. Format errors are thrown out of the query itself.
std::uint32_t NyxArchiveReader::GetEntryCount() {
  if (directory_read_ == 0) ReadDirectory();
  return directory_read_ != 0 ? entry_count_ : 0;
}

std::string NyxArchiveReader::GetEntryName(int i) {
  if (directory_read_ == 0) ReadDirectory();
  if (directory_read_ == 0 || i < 0 || static_cast<std::uint32_t>(i) >= entry_count_) return std::string();
  return names_[static_cast<std::size_t>(i)];
}

// A result of 0 stands for an empty entry as well as for no answer.
std::uint64_t NyxArchiveReader::GetEntrySize(int i) {
  if (directory_read_ == 0) ReadDirectory();
  if (directory_read_ == 0 || i < 0 || static_cast<std::uint32_t>(i) >= entry_count_) return 0;
  return entries_[static_cast<std::size_t>(i)].unpacked_size;
}
