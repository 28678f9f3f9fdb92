// The byte path between the reader and its streams: chunks read in whole
// (deciphered when the reader deciphers reads) and written in whole (added
// to the running CRC when the entry CRC is checked).
#include <climits>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"

void NyxArchiveReader::ReadChunk(std::uint8_t* buffer, NyxStream* stream, std::uint32_t n) {
  if (stream->Read(buffer, n) != n) throw NyxException(NyxException::ReadFailed);
  if (decipher_reads_ == 0) return;
  // The cipher counts in int; larger chunks go through in pieces.
  while (n > 0) {
    const std::uint32_t piece = n < INT_MAX ? n : INT_MAX;
    cipher_.Decrypt(buffer, static_cast<int>(piece));
    buffer += piece;
    n -= piece;
  }
}

void NyxArchiveReader::WriteChunk(NyxStream* out, const std::uint8_t* data, std::uint32_t n) {
  if (check_entry_crc_ != 0) running_crc_ = crc_.Update(data, n, running_crc_);
  if (out->Write(data, n) != n) throw NyxException(NyxException::WriteFailed);
}
