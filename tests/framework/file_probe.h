#pragma once
// Test access to a file stream's descriptor: Open takes only regular files,
// so a stream over a pipe is made by handing it a descriptor.
#include "framework/streams/file.h"

struct NyxFileProbe {
  // The file reads and writes through fd from now on, as if Open had opened
  // a non-empty file, and closes fd in the end.
  static void Adopt(NyxFile& file, int fd) {
    file.Close();
    file.handle_ = fd;
    file.eof_ = 0;
  }
};
