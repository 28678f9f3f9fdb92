#pragma once
// Only the main thread may talk to SDL's video and event system. The main
// thread is the one that started the library (or, before that, the one that
// initialised the program's statics).

namespace platform::detail {

bool IsMainThread();

// Called by the library start-up on the thread that will pump events.
void MarkMainThread();

}  // namespace platform::detail
