#pragma once
// Every member of "data.lib" and every file beside it, as the game loads them:
// the member names the game asks for, and each picture's geometry and colour
// key. The builder makes exactly these members, and the tests check the
// output against this list.
#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

// How the game loads a picture: key -1 (opaque), key 0 (palette entry 0 is
// transparent) or the colour (0, 254, 0) as the transparent colour.
enum class ColourKey { kOpaque, kIndex0, kGreen };

struct ImageMember {
  std::string name;  // as the game asks for it: "battle_bg/panel_A.bmp"
  int cells = 1;     // 1 for a single picture
  int across = 1;
  int down = 1;
  int cell_width = 0;  // the picture's size for a single picture
  int cell_height = 0;
  ColourKey key = ColourKey::kOpaque;
  bool drawn = true;  // false for the crater stamps and damage maps, which are data

  int width() const { return across * cell_width; }
  int height() const { return down * cell_height; }
  bool sheet() const { return cells > 1; }
};

// Every picture member, in the order the builder makes them.
const std::vector<ImageMember>& ImageMembers();
// Throws std::out_of_range for a name that is not listed.
const ImageMember& FindImage(std::string_view name);

// Every sound member ("wav/select_01.wav", the story voices).
const std::vector<std::string>& SoundMembers();

// The sixteen story scripts ("adv/st01_text.txt" ... "adv/ed_text.txt").
const std::vector<std::string>& ScriptMembers();

// The name under which a member is stored in the archive: "data\" in front
// and backslashes between directories.
std::string StoredName(std::string_view member);

// Files beside the archive, relative to the game directory.
const std::vector<std::string>& MusicFiles();  // "data/wav/bgm_01.mid" ...
// "data/mov/OP_02.mpg", "data/mov/tovak_01.mpg" ..., then the story scenes' "data/mov/adv_01.mpg".
const std::vector<std::string>& MovieFiles();
inline constexpr std::string_view kLinkPage = "data/kame2go/kame2go.html";

// The size of every stage map (each terrain picture).
inline constexpr int kMapWidth = 1600;
inline constexpr int kMapHeight = 900;

}  // namespace mkdata
