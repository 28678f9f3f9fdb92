#pragma once
// Seam for the tests of the threads.

namespace platform::test {

// While on, CreateSuspendedThread fails as when the system gives no thread.
void FailThreadCreation(bool on);

}  // namespace platform::test
