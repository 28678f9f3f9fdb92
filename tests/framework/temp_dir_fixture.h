#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the holder goes.
#include <filesystem>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of name inside the directory, as a byte string.
  std::string Join(const std::string& name) const;
  // Creates name inside the directory holding bytes.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // The bytes of name inside the directory.
  std::string ReadFile(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
