#pragma once
// Replaces a file's contents so that a failure leaves the old contents in
// place: the data go to path + ".tmp" in the same directory, are flushed to
// the disk and only then renamed over path.
#include <cstddef>

// Returns 0, or the errno of the step that failed; the temporary file is then
// removed. When the temporary file cannot be created (the directory takes no
// new file), path itself is truncated and written instead.
int ReplaceFile(const char* path, const void* data, std::size_t size);
