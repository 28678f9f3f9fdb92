#pragma once
// Replaces a file's contents so that a failure leaves the old contents in
// place: the data go to a new file path + ".tmp" in the same directory, are
// flushed to the disk and only then renamed over path.
#include <cstddef>

// Returns 0, or the errno of the step that failed; the temporary file is then
// removed. Whatever stands under the temporary name is removed first (a link
// itself, never its target) and the file is made afresh. When it cannot be
// made (the directory takes no new file), path itself, if it is a regular
// file, is written in place; the old bytes are put back when that write
// fails.
int ReplaceFile(const char* path, const void* data, std::size_t size);
