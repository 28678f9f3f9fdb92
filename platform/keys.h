#pragma once
// Key codes of the held-key query: the keyboard's set-1 scan codes, with
// 0x80 added for the keys behind the extended prefix, as DirectInput numbers
// them. Only the keys the game asks about have a name and a mapping.

namespace platform {

constexpr int kKeyEscape = 0x01;
constexpr int kKeyTab = 0x0F;
constexpr int kKeyReturn = 0x1C;
constexpr int kKeyLeftControl = 0x1D;
constexpr int kKeyC = 0x2E;
constexpr int kKeyF3 = 0x3D;
constexpr int kKeyF4 = 0x3E;
constexpr int kKeyF6 = 0x40;
constexpr int kKeyF7 = 0x41;
constexpr int kKeyF8 = 0x42;
constexpr int kKeyF9 = 0x43;
constexpr int kKeyRightControl = 0x9D;
constexpr int kKeySysRq = 0xB7;  // Print Screen

}  // namespace platform
