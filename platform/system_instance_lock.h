#pragma once
// The lock that admits one running instance of the program per user.

namespace platform {

constexpr int kInstanceLockHeld = -1;         // another process of this user holds it
constexpr int kInstanceLockUnavailable = -2;  // the lock cannot be had or told apart

// Takes the lock called name: a Unix socket bound in the abstract namespace
// to "<name>-<uid>", the uid being the user whose rights the process has.
// No file and no environment variable takes part, so every process of the
// user meets the same lock however it was started. Returns a handle (0 or
// more) for ReleaseInstanceLock, kInstanceLockHeld when a process of the
// same user holds it, or kInstanceLockUnavailable (logged) when the name is
// taken by another user's process, or by something that is no such lock,
// when no socket can be made, and for a name that is empty or too long. The
// system drops the lock when the process ends, however it ends, and no
// program the process starts inherits it.
int TakeInstanceLock(const char* name);

// Releases a lock taken by TakeInstanceLock; negative handles are ignored.
void ReleaseInstanceLock(int handle);

}  // namespace platform
