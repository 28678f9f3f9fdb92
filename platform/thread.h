#pragma once
// Threads that are created suspended and resumed by their creator.

namespace platform {

using ThreadRoutine = void (*)(void* argument);

// Creates a thread that runs routine(argument) once it is resumed. Returns
// its handle (1 or more), or -1 when the system gives no thread.
int CreateSuspendedThread(ThreadRoutine routine, void* argument);

// Lets a suspended thread run (a running one runs on). Returns 0, or -1 for a
// handle that names no thread.
int ResumeThread(int handle);

// Waits until the thread has ended and releases its handle; a thread that
// was never resumed ends without running its routine. A thread that closes
// its own handle is released without waiting. Returns 0, or -1 for a handle
// that names no thread.
int CloseThread(int handle);

}  // namespace platform
