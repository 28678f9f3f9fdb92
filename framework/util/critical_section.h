#pragma once
// A lock that the thread holding it may take again (each Enter needs its
// Leave).
#include <pthread.h>

class NyxCriticalSection {
 public:
  NyxCriticalSection();
  ~NyxCriticalSection();
  NyxCriticalSection(const NyxCriticalSection&) = delete;
  NyxCriticalSection& operator=(const NyxCriticalSection&) = delete;

  void Enter();
  void Leave();

 private:
  pthread_mutex_t mutex_;
};
