/*
 * Writes a byte buffer to a file, replacing old content and creating missing parent directories.
 */
#include "tools/mkdata/file_output.h"

#include <fstream>
#include <stdexcept>

namespace mkdata {

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the single check below covers opening, writing and the last
  // flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace mkdata
