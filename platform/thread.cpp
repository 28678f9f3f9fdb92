/*
 * Starts each system thread at once but holds it at a gate until its creator resumes or closes it.
 * Creating puts a shared record into a table under a new handle; resuming and closing find that
 * record, change its state under the record's mutex and wake the waiting thread. The thread keeps
 * its own reference to the record, so the record outlives its removal from the table. No function
 * holds the table's mutex and a record's mutex at once.
 */
#include "platform/thread.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/log.h"
#include "platform/thread_test_seams.h"

namespace platform {
namespace {

// A state leaves kSuspended once and then stays as it is, so closing a resumed thread does not
// cancel its routine.
enum class RunState { kSuspended, kResumed, kCancelled };

struct ThreadRecord {
  std::mutex mutex;
  std::condition_variable resumed;
  RunState state = RunState::kSuspended;
  std::thread thread;
};

// Threads by handle. Threads still open when the program ends are let go:
// a suspended one ends without running, a running one is not waited for.
struct ThreadTable {
  std::mutex mutex;
  int next_handle = 1;
  std::map<int, std::shared_ptr<ThreadRecord>> threads;

  ~ThreadTable() {
    for (auto& [handle, record] : threads) {
      {
        std::lock_guard<std::mutex> guard(record->mutex);
        if (record->state == RunState::kSuspended) record->state = RunState::kCancelled;
      }
      record->resumed.notify_all();
      // Destroying a std::thread that is still joinable terminates the program, so each one is let
      // go first.
      record->thread.detach();
    }
  }
};

ThreadTable& Table() {
  static ThreadTable table;
  return table;
}

std::atomic<bool> g_fail_creation{false};

std::shared_ptr<ThreadRecord> Find(int handle) {
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  const auto found = table.threads.find(handle);
  return found != table.threads.end() ? found->second : nullptr;
}

void Run(const std::shared_ptr<ThreadRecord>& record, ThreadRoutine routine, void* argument) {
  {
    std::unique_lock<std::mutex> lock(record->mutex);
    // The condition is checked before sleeping, so a resume that came before this thread got here
    // is not lost.
    record->resumed.wait(lock, [&record] { return record->state != RunState::kSuspended; });
    if (record->state == RunState::kCancelled) return;
  }
  routine(argument);
}

}  // namespace

int CreateSuspendedThread(ThreadRoutine routine, void* argument) {
  if (routine == nullptr || g_fail_creation.load()) return -1;
  auto record = std::make_shared<ThreadRecord>();
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  try {
    record->thread = std::thread(Run, record, routine, argument);
  } catch (const std::system_error& error) {
    LogPrintf("thread: %s", error.what());
    return -1;
  }
  const int handle = table.next_handle++;
  table.threads.emplace(handle, std::move(record));
  return handle;
}

int ResumeThread(int handle) {
  const std::shared_ptr<ThreadRecord> record = Find(handle);
  if (record == nullptr) return -1;
  {
    std::lock_guard<std::mutex> guard(record->mutex);
    if (record->state == RunState::kSuspended) record->state = RunState::kResumed;
  }
  record->resumed.notify_all();
  return 0;
}

int CloseThread(int handle) {
  // Only the lookup and the removal happen under the table's mutex. The join comes after its
  // release, so the routine being waited for can itself create, resume or close threads.
  std::shared_ptr<ThreadRecord> record;
  {
    ThreadTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mutex);
    const auto found = table.threads.find(handle);
    if (found == table.threads.end()) return -1;
    record = std::move(found->second);
    table.threads.erase(found);
  }
  {
    std::lock_guard<std::mutex> guard(record->mutex);
    if (record->state == RunState::kSuspended) record->state = RunState::kCancelled;
  }
  record->resumed.notify_all();
  if (record->thread.get_id() == std::this_thread::get_id()) {
    record->thread.detach();
  } else {
    record->thread.join();
  }
  return 0;
}

namespace test {

void FailThreadCreation(bool on) { g_fail_creation.store(on); }

}  // namespace test
}  // namespace platform
