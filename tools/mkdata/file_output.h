#pragma once
// Writing generated files, with the directories they need.
#include <filesystem>
#include <string_view>

#include "tools/mkdata/byte_writer.h"

namespace mkdata {

// Throws std::runtime_error when the file cannot be written completely.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace mkdata
