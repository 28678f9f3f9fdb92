#pragma once
// An in-memory archive standing in for the framework's facade, with
// scripted failures, for the archive front end's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/archive/nyx_archive.h"

struct FakeMember {
  std::string name;
  std::string data;
  std::uint64_t reportedSize = UINT64_MAX;  // UINT64_MAX: the data's size
};

struct FakeArchiveScript {
  std::vector<FakeMember> members;
  bool initFails = false;
  std::uint32_t offset = 16;  // 0: no marker block
  bool extractFails = false;
  int queries = 0;            // directory queries seen, across facades
  int facadesMade = 0;
  int facadesLive = 0;
};

// The script every facade made through InstallFakeArchive reads.
FakeArchiveScript& FakeScript();

// Routes the archive front end to fake facades; RemoveFakeArchive undoes it.
void InstallFakeArchive();
void RemoveFakeArchive();
