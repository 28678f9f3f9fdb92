#include "platform/screen_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/detail/draw_target.h"
#include "platform/detail/lock.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr std::size_t kHeadersSize = 14 + 40;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFFu);
  Put16(out, at + 2, value >> 16);
}

// The whole file: headers, then rows bottom-up of blue, green, red, each
// row padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp(detail::View<const std::uint16_t> part) {
  const std::size_t stride = (static_cast<std::size_t>(part.width) * 3 + 3) / 4 * 4;
  const std::size_t image_size = stride * static_cast<std::size_t>(part.height);
  std::vector<std::uint8_t> out(kHeadersSize + image_size, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, kHeadersSize);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(part.width));
  Put32(out, 22, static_cast<std::uint32_t>(part.height));
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  Put32(out, 34, static_cast<std::uint32_t>(image_size));
  for (int y = 0; y < part.height; ++y) {
    const std::uint16_t* src = part.Row(part.height - 1 - y);
    std::uint8_t* dst = out.data() + kHeadersSize + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < part.width; ++x) {
      // Each component scaled to 8 bits, rounded down.
      const unsigned p = src[x];
      dst[3 * x] = static_cast<std::uint8_t>((p & 31) * 255 / 31);
      dst[3 * x + 1] = static_cast<std::uint8_t>(((p >> 5) & 63) * 255 / 63);
      dst[3 * x + 2] = static_cast<std::uint8_t>((p >> 11) * 255 / 31);
    }
  }
  return out;
}

// Writes bytes to a new file under the temporary name: whatever stands
// there (a file left by a crash, or a link planted in its place) is removed
// first, and the file is made afresh, so nothing is written through a link.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  unlink(path.c_str());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int DrawScreenSave(int x1, int y1, int x2, int y2, const char* path) {
  if (path == nullptr || *path == '\0') return -1;
  std::vector<std::uint8_t> bytes;
  {
    detail::PlatformGuard guard(detail::PlatformLock());
    const detail::PixelView target = detail::DrawTarget();
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, target.width);
    const int bottom = std::min(y2, target.height);
    if (left >= right || top >= bottom) {
      LogPrintf("screen save: empty part (%d, %d)-(%d, %d)", x1, y1, x2, y2);
      return -1;
    }
    bytes = EncodeBmp(target.Subregion(left, top, right - left, bottom - top));
  }
  const std::string temporary = std::string(path) + "." + std::to_string(getpid()) + ".tmp";
  if (!WriteFile(temporary, bytes) || std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    LogPrintf("screen save: cannot write %s", path);
    return -1;
  }
  return 0;
}

}  // namespace platform
