// Every placeholder story script of the generated "data.lib", played in
// stage order with Return held on odd frames: each ends with 0 inside the
// frame budget, without a syntax error, leaving no slot in use, and every
// member, music file and movie it asks for exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adv_play_fixture.h"
#include "framework/archive/nyx_archive.h"

namespace {

const std::filesystem::path kGameDir = KAME_GAME_DIR;

struct GameArchive {
  std::set<std::string> members;        // game names: "adv/st01_text.txt"
  std::vector<advrun::Script> scripts;  // the story scripts, the ending last
};

// The stored name "data\adv\st01_text.txt" as the game asks for it.
std::string GameName(const std::string& stored) {
  std::string name = stored.rfind("data\\", 0) == 0 ? stored.substr(5) : stored;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

GameArchive ReadGameArchive() {
  GameArchive archive;
  NyxArchive facade;
  if (facade.Init() == 0) return archive;
  const std::string path = (kGameDir / "data.lib").string();
  facade.SetPath(path);
  facade.SetBaseOffset(FindArchiveOffset(path));
  const int count = static_cast<int>(facade.GetCount());
  for (int i = 0; i < count; ++i) {
    const std::string name = GameName(facade.GetName(i));
    archive.members.insert(name);
    if (name.rfind("adv/", 0) != 0 || name.find("_text.txt") == std::string::npos) continue;
    std::string bytes(facade.GetSize(i), '\0');
    if (facade.Extract(i, bytes.data(), bytes.size()) == 0) bytes.clear();
    archive.scripts.push_back({name, bytes, true});
  }
  facade.Destroy();
  std::sort(archive.scripts.begin(), archive.scripts.end(), [](const advrun::Script& a, const advrun::Script& b) {
    const bool a_end = a.name == "adv/ed_text.txt";
    const bool b_end = b.name == "adv/ed_text.txt";
    return a_end != b_end ? b_end : a.name < b.name;
  });
  return archive;
}

// The word after the function's name in a printed call.
std::string FirstArgument(const std::string& line, const std::string& function) {
  std::istringstream words(line.substr(line.find(function) + function.size()));
  std::string word;
  words >> word;
  return word;
}

TEST(AdvStoryScripts, PlayToTheirEndsWithKeysOnOddFrames) {
  const GameArchive archive = ReadGameArchive();
  ASSERT_EQ(archive.scripts.size(), 16u);
  const AdvPlay play = PlayAdvScripts(archive.scripts, "--keys odd --max 1000");
  ASSERT_EQ(play.error, "");
  EXPECT_EQ(play.status, 0) << "a scene ran out of its frame budget";

  int scene = 0;
  for (const std::string& line : play.lines) {
    for (const char* fault : {"Syntax error", "Line too long", "Text too long"}) {
      EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    for (const std::string function : {" LoadGImage ", " LoadGDivImage ", " LoadGSound "}) {
      if (line.find(function) == std::string::npos) continue;
      EXPECT_EQ(archive.members.count(FirstArgument(line, function)), 1u) << line;
      EXPECT_EQ(line.find(" -> -1"), std::string::npos) << line;
    }
    for (const std::string function : {" PlayGMusic ", " OpenMovie "}) {
      if (line.find(function) == std::string::npos) continue;
      EXPECT_TRUE(std::filesystem::is_regular_file(kGameDir / FirstArgument(line, function))) << line;
    }
    if (line.rfind("scene ", 0) == 0) {
      ++scene;
      std::istringstream words(line);
      std::string word, result, frames, images, sounds, movies, flag;
      words >> word >> word >> word >> result >> word >> frames >> word >> images >> word >> sounds >> word >> movies >>
          word >> flag;
      SCOPED_TRACE(archive.scripts[static_cast<std::size_t>(scene - 1)].name);
      EXPECT_EQ(result, "0");
      EXPECT_EQ(images + sounds + movies + flag, "0001") << "slots still in use: " << line;
    }
  }
  EXPECT_EQ(scene, 16);
  EXPECT_GT(play.Count("OpenMovie data/mov/adv_01.mpg -> "), 0);
}

}  // namespace
