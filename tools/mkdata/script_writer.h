#pragma once
// Writes a story script in the game's script language. Every scene uses the
// same windows: 0 the backdrop, 1 and 2 standing pictures (left, right), 3
// the message frame, 4 the speaker's face and 5 the text. A speaker's face is
// chip 0 (a fixed cell of the face sheet) with chip 1 over it, the mouth
// sheet's lip-sync animation, which plays while the voice plays. Window 6
// shows a movie. The lines use the language's freedoms: TABs and commas
// between arguments, indented commands, empty lines, comments after a
// command.
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/byte_writer.h"

namespace mkdata {

enum class Face { kNormal = 0, kSmile = 1, kAngry = 2, kSurprised = 3 };

class ScriptWriter {
 public:
  // The scene's heading becomes its first (comment) line.
  explicit ScriptWriter(std::string_view heading);

  // Music (a file beside the archive; looped, or with music_mode 1 or 2
  // written out), the windows, the backdrop, a fade in.
  void Open(std::string_view music, std::string_view backdrop, int music_mode = 0);
  // Stops the music, or starts another (mode 1 looped, 2 once).
  void StopMusic();
  void Music(std::string_view music, int mode);
  // A standing picture of the person at the left (window 1) or right (2).
  void Stand(std::string_view person, bool right);
  void Leave(bool right);
  // The person speaks: face, lip-sync, voice n, the name and the lines, then
  // a key wait that clears the text. A line ending in "c" runs on into the next.
  void Say(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines);
  // The same with the voice looped until the key, the face shaking, the
  // mouth stopped afterwards.
  void Laugh(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines);
  // Lines without a speaker (the face is hidden), then a key wait that
  // clears the text; lines after_key follow a key wait that keeps it.
  void Narrate(const std::vector<std::string_view>& lines, const std::vector<std::string_view>& after_key = {});
  // A movie in window 6; the scene goes on when it ends or a key cuts it.
  void Movie(std::string_view file);
  void Wait(int frames);
  void Speed(int frames_per_character);
  // Stops the voice (and the music when asked), fades out.
  void Close(bool stop_music = false);

  // The script in Shift-JIS with CR LF line ends. Throws std::logic_error
  // when a text line holds anything but two-byte characters (and a final "c").
  Bytes Finish() const;

 private:
  void Put(std::string line);
  void Speak(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines, bool looped);
  void Lines(const std::vector<std::string_view>& lines);

  std::vector<std::string> lines_;
  std::string speaker_;
  bool mouthCells_ = false;  // the mouth chip's cells were given in this scene
};

}  // namespace mkdata
