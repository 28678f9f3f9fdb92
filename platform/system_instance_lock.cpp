#include "platform/system_instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace platform {
namespace {

// An abstract socket address: a zero byte, then the name (no terminator).
struct LockAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

bool MakeAddress(const std::string& name, LockAddress* lock) {
  lock->address.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof lock->address.sun_path) return false;
  std::memcpy(lock->address.sun_path + 1, name.data(), name.size());
  lock->length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// Whether the socket bound to the address listens for a process of this
// user: the kernel gives a connection the listener's credentials. A bound
// socket that takes no connection (no listener, or a queue kept full) cannot
// be told apart and does not count.
bool HeldByThisUser(const LockAddress& lock) {
  const int fd = NewSocket();
  if (fd < 0) return false;
  ucred peer{};
  socklen_t size = sizeof peer;
  const bool ours = connect(fd, reinterpret_cast<const sockaddr*>(&lock.address), lock.length) == 0 &&
                    getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
  close(fd);
  return ours;
}

}  // namespace

int TakeInstanceLock(const char* name) {
  if (name == nullptr || name[0] == '\0') return kInstanceLockUnavailable;
  const std::string full = std::string(name) + "-" + std::to_string(geteuid());
  LockAddress lock;
  if (!MakeAddress(full, &lock)) {
    LogPrintf("instance lock %s: name too long", full.c_str());
    return kInstanceLockUnavailable;
  }
  const int fd = NewSocket();
  if (fd < 0) {
    LogPrintf("instance lock %s: %s", full.c_str(), std::strerror(errno));
    return kInstanceLockUnavailable;
  }
  // Listening lets a later instance ask who holds the name.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&lock.address), lock.length) == 0 && listen(fd, SOMAXCONN) == 0) {
    return fd;
  }
  const int error = errno;
  close(fd);
  if (error == EADDRINUSE && HeldByThisUser(lock)) return kInstanceLockHeld;
  if (error == EADDRINUSE) {
    LogPrintf("instance lock %s: taken by another user or no instance", full.c_str());
  } else {
    LogPrintf("instance lock %s: %s", full.c_str(), std::strerror(error));
  }
  return kInstanceLockUnavailable;
}

void ReleaseInstanceLock(int handle) {
  if (handle >= 0) close(handle);
}

}  // namespace platform
