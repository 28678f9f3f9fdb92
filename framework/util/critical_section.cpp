/*
 * Wraps a recursive pthread mutex; the attributes matter only during initialisation, so the
 * constructor destroys them at once.
 */
#include "framework/util/critical_section.h"

NyxCriticalSection::NyxCriticalSection() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

// No thread may hold the lock by now.
NyxCriticalSection::~NyxCriticalSection() { pthread_mutex_destroy(&mutex_); }

void NyxCriticalSection::Enter() { pthread_mutex_lock(&mutex_); }

void NyxCriticalSection::Leave() { pthread_mutex_unlock(&mutex_); }
