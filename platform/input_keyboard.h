#pragma once
// The keyboard's held keys, by the key codes of platform/keys.h.

namespace platform {

// 1 while the key with this code is held down, else 0 (also for codes that
// name no key). The state comes from the window's key events, taken by the
// message pump; every key counts as released while the window lacks the
// focus.
int CheckKeyHeld(int key_code);

}  // namespace platform
