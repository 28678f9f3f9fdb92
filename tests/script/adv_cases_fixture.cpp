/*
 * Builds the table of story-script cases and holds the rule by which unwanted and counted texts
 * match a line. AdvCases makes the table once through MakeCases, and the tests play each entry
 * through PlayAdv and compare the printed lines with it. Entries are filled by position: name,
 * scripts, options, wanted lines in order, unwanted texts, counts. The exit status is set
 * afterwards through back() where it is not 0. Printed calls start with their frame number, which
 * restarts at 0 for each scene, and Scene gives the line that closes a scene.
 */
#include "adv_cases_fixture.h"

namespace {

// Zero or negative times give an empty string. Whole copies are joined, so a multi-byte UTF-8
// character is not split.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Lines of 400 "あ": five fill the message to 4005 bytes with their breaks.
std::string FullRows(int rows) { return Repeat(Repeat("あ", 400) + "\n", rows); }

// The tail of a scene that left nothing behind. A movie sets the screen switch to 0, so the switch
// reads 1 here only after the matching SetGScreenSwitch 1.
constexpr const char* kEmpty = "images 0 sounds 0 movies 0 switch 1";

// Wanted lines are compared whole, so one slot still in use fails the case. Frames count from 0,
// and calls made while a scene ends carry the count itself: Esc at frame 5 gives "frames 5" and
// cleanup lines that start with 5. The result is 0 for a normal end or Esc, -1 for an absent
// script, and -99 for a closed window or a spent --max.
std::string Scene(int index, int result, int frames) {
  return "scene " + std::to_string(index) + " result " + std::to_string(result) + " frames " + std::to_string(frames) +
         " " + kEmpty;
}

// Everything a scene can hold at once: a picture, a sheet, a looping voice
// with another queued behind it, a movie and a key wait.
const char* const kLoadedScene =
    "win 0 0 0 100 50\n"
    "pon 0 0 0 adv/a.bmp\n"
    "chipload 0 4 4 1 8 8 adv/face.bmp\n"
    "wavon adv/voice/a.wav 1\n"
    "wavon adv/voice/b.wav\n"
    "movie 0 data/mov/a.mpg\n"
    "button 0\n";

// A name doubles as the test's name, so it must be unique and hold just letters, digits and
// underscores. It is also part of the script path in the logged lines, so renaming a case means
// changing its wanted lines too. The search for wanted lines never goes back, while unwanted texts
// and counts cover the output of both scenes where a case has two.
std::vector<AdvCase> MakeCases() {
  std::vector<AdvCase> c;

  // Reading lines and arguments.
  // The fade takes 16 steps of 16 and one more frame to find it finished.
  c.push_back({"fadein_at_the_end", {"fadein"}, "", {"0 SetFade 2 0 16", "17 ShowBackBuffer", Scene(1, 0, 18)},
               {"18 ShowBackBuffer"}, {{"ShowBackBuffer", 17}}});
  // One pass each: the next line runs in the next frame, which shows nothing.
  c.push_back({"syntax_errors",
               {"bgmoff 1\nspeed\nwin 1 2 3 4\npon 1 2 3\nwait\t30\njump 3\ntext 32\ncoff 8\n"
                "anime 0 0 0 0 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\npon 0 0 0 5\nwait x\nwait 1.5\n"
                "bgmon 5\ncon 0 -1 0\nbgmstop\n"},
               "",
               {"0 LogPrintf Syntax error at adv/syntax_errors.txt(1): bgmoff 1.",
                "1 LogPrintf Syntax error at adv/syntax_errors.txt(2): speed.",
                "2 LogPrintf Syntax error at adv/syntax_errors.txt(3): win 1 2 3 4.",
                "3 LogPrintf Syntax error at adv/syntax_errors.txt(4): pon 1 2 3.",
                "4 LogPrintf Syntax error at adv/syntax_errors.txt(5): wait\t30.",
                "5 LogPrintf Syntax error at adv/syntax_errors.txt(6): jump 3.",
                "6 LogPrintf Syntax error at adv/syntax_errors.txt(7): text 32.",
                "7 LogPrintf Syntax error at adv/syntax_errors.txt(8): coff 8.",
                "8 LogPrintf Syntax error at adv/syntax_errors.txt(9): anime 0 0 0 0 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 "
                "15 16.",
                "9 LogPrintf Syntax error at adv/syntax_errors.txt(10): pon 0 0 0 5.",
                "10 LogPrintf Syntax error at adv/syntax_errors.txt(11): wait x.",
                "11 LogPrintf Syntax error at adv/syntax_errors.txt(12): wait 1.5.",
                "12 LogPrintf Syntax error at adv/syntax_errors.txt(13): bgmon 5.",
                "13 LogPrintf Syntax error at adv/syntax_errors.txt(14): con 0 -1 0.", "14 StopGMusic", Scene(1, 0, 15)},
               {},
               {{"Syntax error", 14}, {"ShowBackBuffer", 0}}});
  // Commas, tabs, CRLF ends, comments, a trailing comma and surplus words after fadein must all be
  // accepted. The frames show that blank and comment lines cost nothing: wait 0 shows frame 1,
  // frame 2 runs coff and the next wait without showing, wait 1 shows frames 3 and 4, and the fade
  // starts at 5.
  c.push_back({"argument_forms",
               {"win 1 100 50 10 10\r\n"
                "chipload 0,4,4,1,8,8,adv/face.bmp\r\n"
                "con 0, 1, 2\n"
                "\n"
                "wait 0 // a comment\n"
                "\t  coff 0\n"
                "   // a comment line\n"
                "wait 1,\n"
                "fadein x y\n"},
               "",
               {"0 LoadGDivImage adv/face.bmp 4 4 1 8 8 1 -1 -> 0", "1 DrawGDivImage 2 100 50 0 0", "1 ShowBackBuffer",
                "3 ShowBackBuffer", "4 ShowBackBuffer", "5 SetFade 2 0 16"},
               {"Syntax error", "2 ShowBackBuffer", "3 DrawGDivImage"},
               {}});

  // Waits.
  c.push_back({"wait_0", {"wait 0\n"}, "", {"1 ShowBackBuffer", Scene(1, 0, 2)}, {}, {{"ShowBackBuffer", 1}}});
  // A wait of n shows n + 1 frames: 30 gives frames 1 to 31, and the scene ends with a count of
  // 32.
  c.push_back({"wait_30", {"wait 30\n"}, "", {"1 ShowBackBuffer", "31 ShowBackBuffer", Scene(1, 0, 32)}, {},
               {{"ShowBackBuffer", 31}}});

  // Text.
  c.push_back({"speed_kept_text_window_reset",
               {"speed 5\nwin 3 100 200 300 100\ntext 3\n", "あい\n"},
               "",
               {Scene(1, 0, 1), "5 DrawLargeText 0 0 あ", "10 DrawLargeText 17 0 い"},
               {"DrawLargeText 100", "4 DrawLargeText", "9 DrawLargeText 17"},
               {}});
  // A full-width character advances 17 px, so three fill 0 to 50 and the joined row goes on at 51.
  // Without the c, え would stand at 0 20.
  c.push_back({"c_joins_rows", {"あいうc\nえお\n"}, "--keys all",
               {"1 DrawLargeText 0 0 あ", "1 DrawLargeText 51 0 え", "1 DrawLargeText 68 0 お"}, {"DrawLargeText 0 20"}, {}});
  c.push_back({"rows_20_px_apart", {"あいう\nえお\n"}, "--keys all",
               {"1 DrawLargeText 34 0 う", "1 DrawLargeText 0 20 え", "1 DrawLargeText 17 20 お"}, {}, {}});
  // A single-byte character ends its row and the rest of that row is dropped, which leaves six
  // characters. The c cuts as well but also joins the next row, so こ follows く at 17 60 rather
  // than opening a row at 0 80.
  c.push_back({"single_byte_cuts", {"あいxう\nえ1お\nか-き\nくcけ\nこ\n"}, "--keys all",
               {"1 DrawLargeText 0 0 あ", "1 DrawLargeText 17 0 い", "1 DrawLargeText 0 20 え",
                "1 DrawLargeText 0 40 か", "1 DrawLargeText 0 60 く", "1 DrawLargeText 17 60 こ"},
               {"う", "お", "き", "け", "x"},
               {{"1 DrawLargeText", 6}}});
  // At the starting speed a step comes every 3 frames. Leading full-width spaces come out in the
  // same step as the character behind them, so あ shows at frame 3 and not at 9.
  c.push_back({"full_width_spaces_one_step", {"　　あい\n"}, "",
               {"3 DrawLargeText 0 0 　", "3 DrawLargeText 17 0 　", "3 DrawLargeText 34 0 あ",
                "6 DrawLargeText 51 0 い"},
               {"1 DrawLargeText", "2 DrawLargeText", "5 DrawLargeText 51"}, {}});
  // The key comes one frame before the first typing step at 3 and still brings out all five
  // characters, the last at 4 * 17 = 68.
  c.push_back({"key_shows_all", {"あいうえお\n"}, "--keys 2", {"2 DrawLargeText 68 0 お"}, {"1 DrawLargeText"}, {}});
  // The key acts after the frame's typing step, so the step that finds the
  // end comes on the next multiple of the speed.
  c.push_back({"key_after_typing_step", {"あい\nwait 0\n"}, "--keys 3",
               {"3 DrawLargeText 17 0 い", "8 ShowBackBuffer", Scene(1, 0, 9)}, {"7 ShowBackBuffer"}, {}});
  // The marker stands 26 px left of and 8 px above the window's lower right corner: 100 - 26 = 74,
  // 50 - 8 = 42. It is lit for 15 frames and dark for 15, so 70 frames hold 15 + 15 + 10 = 40 lit
  // ones.
  c.push_back({"key_marker_blinks", {"win 0 0 0 100 50\nbutton 0\n"}, "--max 70",
               {"1 DrawLargeText 74 42 ▼", "14 DrawLargeText 74 42 ▼", "30 DrawLargeText 74 42 ▼",
                "44 DrawLargeText 74 42 ▼", "60 DrawLargeText 74 42 ▼", Scene(1, -99, 70)},
               {"15 DrawLargeText", "29 DrawLargeText", "45 DrawLargeText", "59 DrawLargeText"},
               {{"DrawLargeText 74 42 ▼", 40}}});
  // back() is the case pushed just above, so this line must stay directly behind it. Running out
  // of --max gives status 3; a closed window also results in -99 but keeps status 0.
  c.back().status = 3;
  // Frame 5 lies in the lit part of the blink, so the marker's absence there comes from the key
  // and not from the blinking.
  c.push_back({"key_marker_follows_the_state", {"win 0 0 0 100 50\nbutton 0\n"}, "--keys 5",
               {"4 DrawLargeText 74 42 ▼", "5 ShowBackBuffer", Scene(1, 0, 6)}, {"5 DrawLargeText"}, {}});
  // The wanted list is empty because the case is about absence: neither the timed wait nor the
  // typing may draw the marker.
  c.push_back({"no_marker_outside_key_waits", {"win 0 0 0 100 50\nwait 20\nあ\n"}, "--keys 30", {}, {"▼"}, {}});
  // The same text and keys run through both commands: key 4 completes the text and key 10 ends the
  // wait. The counts span both scenes, so 1 means that only one of them still draws. The wanted
  // order places the line of frame 12 in the second scene, the one with button. With no win line
  // the window has no size, which puts the marker at -26 -8.
  c.push_back({"buttoncls_clears_button_keeps",
               {"あ\nbuttoncls 0\nwait 0\n", "あ\nbutton 0\nwait 0\n"},
               "--keys 4,10",
               {"8 DrawLargeText -26 -8 ▼", "9 DrawLargeText 0 0 あ", "10 ShowBackBuffer", "12 ShowBackBuffer",
                Scene(1, 0, 13), "12 DrawLargeText 0 0 あ", Scene(2, 0, 13)},
               {},
               {{"10 DrawLargeText", 1}, {"12 DrawLargeText", 1}}});

  // Voices and music. Voices played once last 10 frames here. Typing
  // takes a step for each character, each line break and the end.
  c.push_back({"voice_queue_waits_for_the_end",
               {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav\nあ\n"},
               "--voice 10",
               {"0 LoadGSound adv/voice/a.wav -> 0", "0 PlayGSound 0 2", "10 StopGSound 0", "10 FreeGSound 0",
                "10 LoadGSound adv/voice/b.wav -> 0", "10 PlayGSound 0 2", "12 DrawLargeText 0 0 あ", "19 StopGSound 0",
                "19 FreeGSound 0", Scene(1, 0, 19)},
               {"11 DrawLargeText"},
               {}});
  // The key at 4 ends the first voice 6 frames early and starts the second in the same frame.
  // Typing then begins at 6, the next multiple of 3.
  c.push_back({"voice_queue_cut_by_a_key",
               {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav\nあ\n"},
               "--voice 10 --keys 4",
               {"4 StopGSound 0", "4 FreeGSound 0", "4 LoadGSound adv/voice/b.wav -> 0", "4 PlayGSound 0 2",
                "6 DrawLargeText 0 0 あ"},
               {},
               {}});
  // The queue holds one voice: the third wavon takes the place of the second, whose file is never
  // loaded.
  c.push_back({"voice_queue_replaced",
               {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav\nwavon adv/voice/c.wav\nあ\n"},
               "--voice 10",
               {"10 LoadGSound adv/voice/c.wav -> 0"},
               {"LoadGSound adv/voice/b.wav"},
               {}});
  // A script that has run out still waits for its queued voice to start, but not for that voice to
  // end. The second one loops, so waiting for its end would hold the scene forever.
  c.push_back({"voice_awaited_at_the_end",
               {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav 1\n"},
               "--voice 10",
               {"10 LoadGSound adv/voice/b.wav -> 0", "10 PlayGSound 0 1", "11 StopGSound 0", "11 FreeGSound 0",
                Scene(1, 0, 11)},
               {},
               {}});
  // The line after a queued wavon runs in frame 1. There wavoff stops the playing voice but leaves
  // the queue alone, so the second voice still starts at 2.
  c.push_back({"voice_queued_after_wavoff",
               {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav\nwavoff\n"},
               "--voice 10",
               {"1 StopGSound 0", "1 FreeGSound 0", "2 LoadGSound adv/voice/b.wav -> 0", "2 PlayGSound 0 2",
                Scene(1, 0, 2)},
               {},
               {}});
  // A looping voice has no end of its own, so only the key at 50 lets the queued one start.
  c.push_back({"looped_voice_holds_the_queue_until_a_key",
               {"wavon adv/voice/a.wav 1\nwavon adv/voice/b.wav\n"},
               "--keys 50",
               {"0 PlayGSound 0 1", "50 LoadGSound adv/voice/b.wav -> 0", Scene(1, 0, 51)},
               {},
               {}});
  // A fade-out waits for the queued voice before it takes its first step:
  // 8 frames for the voice, 16 steps and one more frame for the fade.
  c.push_back({"fade_out_waits_for_the_voice", {"wavon adv/voice/a.wav\nwavon adv/voice/b.wav\nfadeout\n"},
               "--voice 10", {"1 SetFade 1 256 16", "10 LoadGSound adv/voice/b.wav -> 0", Scene(1, 0, 28)}, {}, {}});
  // Music keeps playing after the scene.
  c.push_back({"voice_and_music_modes",
               {"wavon adv/voice/a.wav\nwavoff\nwavon adv/voice/a.wav 1\nwavstop\nwavon adv/voice/a.wav 2\nwavoff\n"
                "bgmon data/wav/bgm_01.mid\nbgmon data/wav/bgm_01.mid 2\nbgmon data/wav/bgm_01.mid 1\n"
                "bgmon data\\wav\\bgm_02.mid 0\nbgmoff\nbgmstop\n"},
               "",
               {"0 PlayGSound 0 2", "0 PlayGSound 0 1", "0 PlayGSound 0 2", "0 PlayGMusic data/wav/bgm_01.mid 1",
                "0 PlayGMusic data/wav/bgm_01.mid 2", "0 PlayGMusic data/wav/bgm_01.mid 1",
                "0 PlayGMusic data/wav/bgm_02.mid 2", "0 StopGMusic", "0 StopGMusic", Scene(1, 0, 1)},
               {},
               {{"StopGMusic", 2}}});

  // Pictures and chips.
  c.push_back({"same_picture_loads_once",
               {"pon 0 0 0 adv/a.bmp\npon 0 5 6 adv/a.bmp\nwait 0\npon 0 0 0 adv/b.bmp 0\nwait 0\npoff 0\nwait 0\n"},
               "",
               {"0 LoadGImage adv/a.bmp 1 -1 0 0 -> 0", "1 DrawGImage 5 6 0 0", "2 FreeGImage 0",
                "2 LoadGImage adv/b.bmp 1 0 0 0 -> 0", "3 DrawGImage 0 0 0 0", "5 ShowBackBuffer", "6 FreeGImage 0",
                Scene(1, 0, 6)},
               {"0 FreeGImage", "5 DrawGImage"},
               {{"LoadGImage adv/a.bmp", 1}}});
  // A load that returned -1 must not count as the picture already being there, or the second pon
  // would skip its load. The unwanted texts make sure that the failed slot is neither drawn nor
  // freed.
  c.push_back({"failed_picture_is_tried_again",
               {"pon 0 0 0 adv/gone.bmp\npon 0 0 0 adv/gone.bmp\nwait 0\n"},
               "--absent adv/gone.bmp",
               {Scene(1, 0, 2)},
               {"FreeGImage", "DrawGImage"},
               {{"LoadGImage adv/gone.bmp 1 -1 0 0 -> -1", 2}}});
  // Offsets add to the window's origin: 10 + 5 and 20 + 6 give 15 26, and con without them draws
  // at 10 20. Lines run on even frames and each wait 0 shows the odd one after. Loading a sheet
  // into a chip in use frees the old one first and hides the chip, so frame 9 draws nothing.
  c.push_back({"fixed_chips",
               {"win 4 10 20 100 100\nchipload 0 4 4 1 8 8 adv/face.bmp\ncon 0 4 2 5 6\nwait 0\ncoff 0\nwait 0\n"
                "con 0 4 3\nwait 0\nanime 0 4 1 1 -1\nwait 0\nchipload 0 4 4 1 8 8 adv/face2.bmp\nwait 0\n"},
               "",
               {"0 LoadGDivImage adv/face.bmp 4 4 1 8 8 1 -1 -> 0", "1 DrawGDivImage 2 15 26 0 0",
                "5 DrawGDivImage 3 10 20 0 0", "7 DrawGDivImage -1 11 21 0 0", "8 FreeGImage 0",
                "8 LoadGDivImage adv/face2.bmp 4 4 1 8 8 1 -1 -> 0", "10 FreeGImage 0", Scene(1, 0, 10)},
               {"3 DrawGDivImage", "9 DrawGDivImage"},
               {}});
  // The pause before the mouth moves is RandomInt(5) + 8 = 8 frames here;
  // then each cell shows for two frames.
  c.push_back({"second_lip_sync_hides_the_first",
               {"win 4 10 20 100 100\nchipload 0 4 4 1 8 8 adv/face.bmp 0\nchipload 1 3 3 1 8 8 adv/mouth.bmp 0\n"
                "anime 0 4 0 0 1 1 2\nanime 1 4 50 0 1 3\nwavon adv/voice/a.wav 1\nwait 12\n"},
               "",
               {"9 DrawGDivImage 2 60 20 1 0", "10 DrawGDivImage 2 60 20 1 0"},
               {},
               {{"DrawGDivImage", 2}}});
  // The pause covers frames 1 to 8 and the cell would show at 9 and 10, but the voice ends at 10,
  // which leaves one draw. Listed cells count from 1, so 3 is drawn as 2.
  c.push_back({"lip_sync_only_while_the_voice_plays",
               {"win 4 10 20 100 100\nchipload 1 3 3 1 8 8 adv/mouth.bmp 0\nanime 1 4 50 0 1 3\n"
                "wavon adv/voice/a.wav\nwait 12\n"},
               "--voice 10",
               {"9 DrawGDivImage 2 60 20 0 0"},
               {},
               {{"DrawGDivImage", 1}}});
  // The looping voice and a wait well past the 8-frame pause leave mode 0 as the only reason for
  // drawing nothing.
  c.push_back({"lip_sync_mode_0_draws_nothing",
               {"chipload 1 3 3 1 8 8 adv/mouth.bmp 0\nanime 1 0 0 0 0 1 2\nwavon adv/voice/a.wav 1\nwait 20\n"},
               "",
               {},
               {},
               {{"DrawGDivImage", 0}}});
  // Fifteen cells are the most a line may list. After the pause of 8 they take 15 * 2 = 30 frames,
  // 9 to 38, and the wait ends before a second round could begin.
  c.push_back({"fifteen_cells", {"chipload 0 16 4 4 8 8 adv/face.bmp\nanime 0 0 0 0 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n"
                                 "wavon adv/voice/a.wav 1\nwait 40\n"},
               "", {"9 DrawGDivImage 0 0 0 0 0", "38 DrawGDivImage 14 0 0 0 0"}, {"Syntax error"},
               {{"DrawGDivImage", 30}}});
  // RandomInt(5) is 5 here: a pause of 13 frames. The first cell is then
  // read on an even frame, which advances at once: it shows one frame.
  c.push_back({"random_pause",
               {"chipload 1 3 3 1 8 8 adv/mouth.bmp 0\nanime 1 0 0 0 1 3\nwavon adv/voice/a.wav 1\nwait 14\n"},
               "--random 9",
               {"14 DrawGDivImage 2 0 0 0 0"},
               {},
               {{"DrawGDivImage", 1}}});

  // Movies play 20 frames here.
  c.push_back({"movie_end_cuts_a_wait",
               {"win 6 10 20 320 240\nmovie 6 data/mov/adv_01.mpg\nwait 100\n"},
               "",
               {"0 OpenMovie data/mov/adv_01.mpg -> 1", "0 SetGScreenSwitch 0 -> 1", "0 StartMovie 1",
                "1 DrawMovieStretched 10 20 329 259 1", "19 DrawMovieStretched 10 20 329 259 1", "20 StopMovie 1",
                "20 DeleteMovie 1", "20 SetGScreenSwitch 1 -> 0", Scene(1, 0, 21)},
               {"20 DrawMovieStretched"},
               {}});
  // The key closes the movie and also cuts the wait of 100, so the scene ends at 6. The drawn
  // corners are inclusive: 10 + 320 - 1 = 329 and 20 + 240 - 1 = 259. Backslashes in the path
  // reach OpenMovie as slashes.
  c.push_back({"movie_skipped_with_a_key",
               {"win 6 10 20 320 240\nmovie 6 data\\mov\\adv_01.mpg\nwait 100\n"},
               "--keys 5",
               {"0 OpenMovie data/mov/adv_01.mpg -> 1", "4 DrawMovieStretched 10 20 329 259 1", "5 StopMovie 1",
                "5 DeleteMovie 1", "5 SetGScreenSwitch 1 -> 0", Scene(1, 0, 6)},
               {"5 DrawMovieStretched"},
               {}});
  // A movie that fails to open still switches the screen, so the switch must be set back although
  // there is nothing to stop or delete. As the last line it holds the scene until the key at 40;
  // with wait 5 behind it the scene ends at 7 without a key.
  c.push_back({"missing_movie_waits_for_a_key",
               {"win 6 10 20 320 240\nmovie 6 data/mov/none.mpg\n", "movie 6 data/mov/none.mpg\nwait 5\n"},
               "--absent data/mov/none.mpg --keys 40",
               {"0 OpenMovie data/mov/none.mpg -> -1", "0 SetGScreenSwitch 0 -> 1", "40 ShowBackBuffer",
                "41 SetGScreenSwitch 1 -> 0", Scene(1, 0, 41), "0 OpenMovie data/mov/none.mpg -> -1",
                "7 SetGScreenSwitch 1 -> 0", Scene(2, 0, 7)},
               {"StartMovie", "DrawMovieStretched", "StopMovie", "DeleteMovie"},
               {}});
  // Opening a movie over another must first stop and delete the old one and set the switch back.
  // If the old one failed to open, only the switch is set back. Movie numbers run on across scenes
  // and a failed open uses none, so the second scene gets 3.
  c.push_back({"second_movie_leaks_nothing",
               {"win 6 10 20 320 240\nmovie 6 data/mov/a.mpg\nmovie 6 data/mov/b.mpg\nwait 3\n",
                "movie 6 data/mov/none.mpg\nmovie 6 data/mov/b.mpg\nwait 3\n"},
               "--absent data/mov/none.mpg",
               {"0 OpenMovie data/mov/a.mpg -> 1", "0 SetGScreenSwitch 0 -> 1", "0 StartMovie 1", "0 StopMovie 1",
                "0 DeleteMovie 1", "0 SetGScreenSwitch 1 -> 0", "0 OpenMovie data/mov/b.mpg -> 2",
                "0 SetGScreenSwitch 0 -> 1", "0 StartMovie 2", "4 DrawMovieStretched 10 20 329 259 2", "5 StopMovie 2",
                "5 DeleteMovie 2", "5 SetGScreenSwitch 1 -> 0", Scene(1, 0, 5), "0 OpenMovie data/mov/none.mpg -> -1",
                "0 SetGScreenSwitch 0 -> 1", "0 SetGScreenSwitch 1 -> 0", "0 OpenMovie data/mov/b.mpg -> 3",
                "0 SetGScreenSwitch 0 -> 1", "0 StartMovie 3", Scene(2, 0, 5)},
               {},
               {}});

  // How scenes end; each leaves every slot as it found it.
  c.push_back({"esc_ends_with_0", {kLoadedScene}, "--esc 5",
               {"5 StopMovie 1", "5 DeleteMovie 1", "5 SetGScreenSwitch 1 -> 0", "5 StopGSound 0", "5 FreeGSound 0",
                "5 FreeGImage 0", "5 FreeGImage 1", Scene(1, 0, 5)},
               {}, {}});
  // The closing line alone shows that closing the window frees the same slots as Esc; only the
  // result differs.
  c.push_back({"window_close_ends_with_minus_99", {kLoadedScene}, "--close 5", {Scene(1, -99, 5)}, {}, {}});
  // The absent name matches the first script only, since the second is played under the name
  // ending in "_2.txt". The first scene ends after 0 frames and the next one still plays.
  c.push_back({"missing_script_shows_nothing", {"wait 0\n", "wait 0\n"}, "--absent adv/missing_script_shows_nothing.txt",
               {Scene(1, -1, 0), "1 ShowBackBuffer", Scene(2, 0, 2)}, {}, {{"", 3}}});

  // Limits.
  c.push_back({"long_command_line", {"wait 0" + std::string(4994, ' ') + "junk\nwait 0\n"}, "",
               {"0 LogPrintf Line too long at adv/long_command_line.txt(1).", "1 ShowBackBuffer", "3 ShowBackBuffer",
                Scene(1, 0, 4)},
               {"Syntax error"}, {}});
  // The line is cut to 511 characters, 1022 bytes in Shift-JIS, and the last of them stands at 510
  // * 17 = 8670.
  c.push_back({"long_text_line", {Repeat("あ", 2500) + "\n"}, "--keys all",
               {"0 LogPrintf Line too long at adv/long_text_line.txt(1).", "1 DrawLargeText 8670 0 あ"}, {},
               {{"1 DrawLargeText", 511}}});
  // The sixth row starts at byte 4005 and takes 45 more characters, 90 bytes, up to 4095. That
  // makes 5 * 400 + 45 = 2045 drawn characters a scene, the last at 44 * 17 = 748. The warning
  // comes once a scene although seven more rows are dropped, and text after buttoncls starts again
  // at 0 0.
  c.push_back({"text_past_the_message",
               {FullRows(13) + "buttoncls 0\nい\n", FullRows(13) + "buttoncls 0\nい\n"},
               "--keys all",
               {"0 LogPrintf Text too long at adv/text_past_the_message.txt(6).", "1 DrawLargeText 748 100 あ",
                "7 DrawLargeText 0 0 い", "0 LogPrintf Text too long at adv/text_past_the_message_2.txt(6)."},
               {"1 DrawLargeText 765 100"},
               {{"Text too long", 2}, {"1 DrawLargeText", 2 * 2045}}});
  // 4005 bytes, 44 characters and the space make exactly 4095, so the space is kept. The warning
  // still comes, as the row's line break no longer fits.
  c.push_back({"full_width_space_last_that_fits", {FullRows(5) + Repeat("あ", 44) + "　\n"}, "--keys all",
               {"0 LogPrintf Text too long at adv/full_width_space_last_that_fits.txt(6).",
                "1 DrawLargeText 748 100 　", Scene(1, 0, 4)},
               {}, {}});
  // Twenty cells, well past the fifteen allowed, must give one syntax error like any other bad
  // line.
  c.push_back({"too_many_cells", {"anime 0 0 0 0 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n"}, "", {},
               {}, {{"Syntax error", 1}}});
  // Both speeds act as 1: characters at frames 1 and 2, the line break at 3 and the end at 4,
  // which makes 5 frames.
  c.push_back({"speeds_below_1", {"speed 0\nあい\n", "speed -3\nうえ\n"}, "",
               {"1 DrawLargeText 0 0 あ", "2 DrawLargeText 17 0 い", Scene(1, 0, 5), "1 DrawLargeText 0 0 う",
                "2 DrawLargeText 17 0 え", Scene(2, 0, 5)},
               {}, {}});
  // Sums must stop at the 32-bit limits instead of wrapping: the second row would lie at
  // 2147483640 + 20 and is held at 2147483647, as is the marker's corner. Numbers too large to
  // read are held in the same way and are no syntax error, so the last wait runs until --max.
  c.push_back({"coordinates_held_to_32_bits",
               {"win 0 2147483647 2147483640 2147483647 2147483647\npon 0 2147483647 0 adv/a.bmp\nあ\nい\nbutton 0\n",
                "win 0 -99999999999 -99999999999 -99999999999 -99999999999\nwait 1\nbutton 0\nwait 99999999999\n"},
               "--keys 1,6 --max 9",
               {"1 DrawGImage 2147483647 2147483640 0 0", "1 DrawLargeText 2147483647 2147483640 あ",
                "1 DrawLargeText 2147483647 2147483647 い", "5 DrawLargeText 2147483647 2147483647 ▼", Scene(1, 0, 7),
                "4 DrawLargeText -2147483648 -2147483648 ▼", Scene(2, -99, 9)},
               {}, {}});
  // One scene out of frames is enough for status 3: the first scene here ends normally with 0.
  c.back().status = 3;
  return c;
}

}  // namespace

// The blank put before both sides anchors the start only. The end stays open, so "1 DrawLargeText"
// matches whatever arguments follow, and a text ending in a number also matches a longer number.
bool AdvLineHolds(const std::string& line, const std::string& text) {
  return (" " + line).find(" " + text) != std::string::npos;
}

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
const std::vector<AdvCase>& AdvCases() {
  static const std::vector<AdvCase> kCases = MakeCases();
  return kCases;
}
