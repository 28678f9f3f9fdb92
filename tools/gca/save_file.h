#pragma once
// Writing made archives out as files.
#include <cstdint>
#include <string>
#include <vector>

namespace gca {

// Writes bytes as the file at path (a system path, created or replaced);
// std::runtime_error when it cannot.
void SaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace gca
