/*
 * Drives the sound slots, the music player and the error report through their public calls, then
 * checks slot numbers, playing states, GMusicState and the captured log. The slot tests fill an
 * in-memory archive, open it and only then load, while the music tests write a small MIDI file to
 * the temporary directory and play it by path. GameOptions and GMusicState are globals that
 * outlive a test, so what one test leaves there reaches the next. A bare call to Log() drops the
 * lines captured so far, so that the next call returns just the new ones.
 */
#include "media/sound_slots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "media/error_report.h"
#include "media/game_links.h"
#include "media/music.h"
#include "media_fixture.h"
#include "platform/clock.h"
#include "platform/test_seams.h"

namespace {

using SoundSlotsTest = MediaTest;

// A Standard MIDI File of one note.
std::string MakeMidi() {
  // Format 0, one track, 96 ticks per quarter note. The track's 12 bytes are three events of four:
  // key 60 on at tick 0, off 0x60 = 96 ticks later, then the end of the track.
  const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};
  // The length is passed because the data holds zero bytes; read as a C string it would stop right
  // after "MThd".
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string WriteMidi(const std::string& name) {
  const std::string path = ::testing::TempDir() + name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path, std::ios::binary) << MakeMidi();
  return path;
}

TEST_F(SoundSlotsTest, SoundOffPlaysNothing) {
  AddMember("data\\wav\\a.wav", MakeWav(200));
  OpenArchive();
  const int slot = LoadGSound("wav/a.wav");
  ASSERT_EQ(slot, 0);
  GameOptions.soundOff = 1;
  PlayGSound(slot, kGSoundOnce);
  EXPECT_EQ(CheckGSound(slot), 0);
  GameOptions.soundOff = 0;
  PlayGSound(slot, kGSoundOnce);
  EXPECT_EQ(CheckGSound(slot), 1);
  StopGSound(-1);
  EXPECT_EQ(CheckGSound(slot), 0);
}

// The timings take the 300 as milliseconds. The restart at 200 moves the end of the sound from 300
// to about 500, so the check at 400 tells a restart from a first run still going, and the one at
// 700 finds it over.
TEST_F(SoundSlotsTest, PlayingSoundRestartsAndLoopsRunOn) {
  platform::test::UseRealClock();  // sounds play in real time
  AddMember("data\\wav\\a.wav", MakeWav(300));
  OpenArchive();
  const int once = LoadGSound("wav/a.wav");
  // The other letter case finds the same member, and the second load takes a slot of its own, so
  // the two can play and stop separately.
  const int loop = LoadGSound("WAV/A.WAV");
  PlayGSound(once, kGSoundOnce);
  PlayGSound(loop, kGSoundLoop);
  platform::Sleep(200);
  PlayGSound(once, kGSoundOnce);  // restarts: still playing 200 ms later
  platform::Sleep(200);
  EXPECT_EQ(CheckGSound(once), 1);
  platform::Sleep(300);
  EXPECT_EQ(CheckGSound(once), 0);
  EXPECT_EQ(CheckGSound(loop), 1);
  StopGSound(loop);
  EXPECT_EQ(CheckGSound(loop), 0);
}

TEST_F(SoundSlotsTest, FreeAllAndTheTableLimit) {
  AddMember("data\\wav\\a.wav", MakeWav(10));
  OpenArchive();
  for (int i = 0; i < kGSoundSlotCount; ++i) ASSERT_EQ(LoadGSound("wav/a.wav"), i);
  Log();
  // A full table refuses the load with -1 and logs nothing, unlike a member that cannot be loaded.
  EXPECT_EQ(LoadGSound("wav/a.wav"), -1);
  EXPECT_TRUE(Log().empty());
  FreeGSound(-1);
  EXPECT_EQ(LoadGSound("wav/a.wav"), 0);
  FreeGSound(0);
  // Freeing an empty slot a second time must leave the table intact: slot 0 is handed out again
  // just below.
  FreeGSound(0);
  EXPECT_EQ(LoadGSound("wav/a.wav"), 0);
}

TEST_F(SoundSlotsTest, MissingAndBrokenMembers) {
  AddMember("data\\wav\\bad.wav", "RIFF....WAVEjunk");
  OpenArchive();
  Log();
  EXPECT_EQ(LoadGSound("wav/none.wav"), -1);
  auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "GArc: can't load 'wav/none.wav'");
  EXPECT_EQ(log[1], "LoadGSound: can't load 'wav/none.wav'");
  EXPECT_EQ(LoadGSound("wav/bad.wav"), -1);
  EXPECT_EQ(LoadGSound("wav/none.wav"), -1);
  PlayGSound(-1, kGSoundOnce);
  PlayGSound(500, kGSoundOnce);
  EXPECT_EQ(CheckGSound(-1), 0);
  EXPECT_EQ(CheckGSound(128), 0);
}

class MusicTest : public MediaTest {
 protected:
  // The base class comes last, so the music stops while the library is still up. The path is
  // released with free and then nulled, otherwise a replay in a later test would read freed
  // memory.
  void TearDown() override {
    StopGMusic();
    std::free(GMusicState.lastPath);
    GMusicState.lastPath = nullptr;
    MediaTest::TearDown();
  }
};

TEST_F(MusicTest, SoundOffLoadsTheSongAndReplayStartsIt) {
  const std::string path = WriteMidi("song.mid");
  GameOptions.soundOff = 1;
  PlayGMusic(path.c_str(), 1);
  EXPECT_EQ(GMusicState.state, 0);
  ASSERT_NE(GMusicState.song, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  StopGMusic();
  EXPECT_EQ(GMusicState.state, -1);
  GameOptions.soundOff = 0;
  // A null path replays the remembered one, which was stored although the sound was off at the
  // time.
  PlayGMusic(nullptr, 1);
  EXPECT_EQ(GMusicState.state, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_STREQ(GMusicState.lastPath, path.c_str());
}

TEST_F(MusicTest, ReplayBeforeAnySongDoesNothing) {
  PlayGMusic(nullptr, 1);
  EXPECT_EQ(GMusicState.state, -1);
  EXPECT_EQ(GMusicState.song, nullptr);
}

TEST_F(MusicTest, MissingFileLeavesNoMusicAndKeepsTheLastPath) {
  const std::string path = WriteMidi("keep.mid");
  PlayGMusic(path.c_str(), 1);
  ASSERT_EQ(GMusicState.state, 0);
  Log();
  const std::string missing = ::testing::TempDir() + "missing.mid";
  PlayGMusic(missing.c_str(), 1);
  EXPECT_EQ(GMusicState.state, -1);
  // The song that was playing is gone as well: a failed start does not fall back to it.
  EXPECT_EQ(GMusicState.song, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_STREQ(GMusicState.lastPath, path.c_str());
  // The player's own report comes first, on a line of its own.
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("SDL Error:", 0), 0u) << log[0];
  EXPECT_GT(log[0].size(), std::string("SDL Error:").size()) << "the player's text is missing";
  EXPECT_EQ(log[1], "PlayGMusic: can't start '" + missing + "'");
}

TEST_F(MusicTest, LastPathOutlivesTheCallersText) {
  std::string text = WriteMidi("owned.mid");
  PlayGMusic(text.c_str(), 1);
  const std::string expected = text;
  // Overwrites the caller's characters at the same length, so a player that had kept only the
  // pointer would now look for a path of x's.
  text.assign(text.size(), 'x');
  PlayGMusic(nullptr, 1);  // replays from its own copy
  EXPECT_EQ(GMusicState.state, 0);
  EXPECT_STREQ(GMusicState.lastPath, expected.c_str());
}

TEST_F(MusicTest, BackslashesBecomeSlashesOnTheWayToTheFile) {
  const std::string path = WriteMidi("dir_song.mid");
  std::string windows = path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  PlayGMusic(windows.c_str(), 2);
  EXPECT_EQ(GMusicState.state, 0);
}

TEST_F(MediaTest, ErrorReportCutsAt2047AndWritesItsTextLiterallyOnALineOfItsOwn) {
  const std::string long_text(3000, 'e');
  ReportGError("%s", long_text.c_str());
  ReportGError("%s", "%s%n");
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);  // each report is a line of its own
  // The limit counts the text without its prefix: 3000 characters are cut to 2047, and the line is
  // 2057 long.
  EXPECT_EQ(log[0], "SDL Error:" + std::string(2047, 'e'));
  EXPECT_EQ(log[1], "SDL Error:%s%n");
  platform::test::StopLogCapture();
  EXPECT_EQ(ReportGError("off"), -1);
}

}  // namespace
