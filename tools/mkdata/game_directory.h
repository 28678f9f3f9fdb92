#pragma once
// The whole game directory: "data.lib"'s members (written as loose files
// under data/ as well, for inspection), the music, the movies and the link
// page. The same bytes on every run.
#include <filesystem>

namespace mkdata {

// Throws std::runtime_error (or std::logic_error for a fault of the builder
// itself) when something cannot be made or written.
void BuildGameDirectory(const std::filesystem::path& dir);

}  // namespace mkdata
