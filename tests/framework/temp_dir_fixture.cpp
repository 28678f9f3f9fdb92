/*
 * Makes a uniquely named directory through POSIX mkdtemp and reads and writes whole files in it.
 */
#include "tests/framework/temp_dir_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() {
  // mkdtemp replaces the six X in place, so path_ is taken from pattern only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "kame-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Join(const std::string& name) const { return (path_ / name).string(); }

void TempDir::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(Join(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::ReadFile(const std::string& name) const {
  std::ifstream in(Join(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
