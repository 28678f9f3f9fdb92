#include "game/scenes/other_product.h"

#include <sys/stat.h>

#include "platform/system_registry.h"

int CheckOtherProduct() {
  char path[256];
  if (platform::ReadMachineSetting("SOFTWARE\\b5netlab\\MarrowV.600", "APP", path, sizeof path) < 0) return 0;
  // Only the file's status is asked; the file itself is never opened.
  struct stat status;
  if (stat(path, &status) != 0) return 0;
  return S_ISREG(status.st_mode) && status.st_size > 0 ? 1 : 0;
}
