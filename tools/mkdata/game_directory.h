#pragma once
// The whole game directory: the archive's members, the music, the movies and
// the link page; the same bytes on every run. The members are written as
// loose files under data/ (for inspection, and for the tests until the
// archive exists); packing them into "data.lib" waits for the archive writer
// of tools/gca.
#include <filesystem>

namespace mkdata {

// Throws std::runtime_error (or std::logic_error for a fault of the builder
// itself) when something cannot be made or written.
void BuildGameDirectory(const std::filesystem::path& dir);

}  // namespace mkdata
