#pragma once
// The lock that admits one running instance of the program per user.

namespace platform {

constexpr int kInstanceLockHeld = -1;         // another process holds it
constexpr int kInstanceLockUnavailable = -2;  // no lock file could be made

// Takes the lock called name: an exclusive lock on the file "<name>.lock" in
// the user's runtime directory (XDG_RUNTIME_DIR), or "<name>-<uid>.lock" in
// the temporary directory (TMPDIR, else /tmp) when there is none. Returns
// a handle (0 or more) for ReleaseInstanceLock, kInstanceLockHeld, or
// kInstanceLockUnavailable (also for a name that is empty or holds "/").
// The system drops the lock when the process ends, however it ends, and no
// program the process starts inherits it.
int TakeInstanceLock(const char* name);

// Releases a lock taken by TakeInstanceLock; negative handles are ignored.
void ReleaseInstanceLock(int handle);

}  // namespace platform
