#include "tools/mkdata/game_directory.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/art.h"
#include "tools/mkdata/file_output.h"
#include "tools/mkdata/fonts.h"
#include "tools/mkdata/link_page.h"
#include "tools/mkdata/member_list.h"
#include "tools/mkdata/movies.h"
#include "tools/mkdata/music.h"
#include "tools/mkdata/sounds.h"
#include "tools/mkdata/story_scripts.h"
#include "tools/mkdata/studio.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"

namespace mkdata {
namespace {

// The members made must be exactly the listed pictures, sounds and scripts.
void CheckAgainstList(const std::vector<Member>& members) {
  std::set<std::string> listed;
  for (const ImageMember& m : ImageMembers()) listed.insert(m.name);
  listed.insert(SoundMembers().begin(), SoundMembers().end());
  listed.insert(ScriptMembers().begin(), ScriptMembers().end());
  std::set<std::string> made;
  for (const Member& m : members) made.insert(m.name);
  for (const std::string& name : listed) {
    if (made.count(name) == 0) throw std::logic_error("member not made: " + name);
  }
  for (const std::string& name : made) {
    if (listed.count(name) == 0) throw std::logic_error("member made but not listed: " + name);
  }
}

// The members under their stored names, compressed in GCF blocks and
// enciphered, as an archive behind a "GCAS" marker block.
std::vector<std::uint8_t> PackArchive(const std::vector<Member>& members) {
  std::vector<gca::ArchiveMember> stored;
  stored.reserve(members.size());
  for (const Member& m : members) stored.push_back(gca::NamedMember(StoredName(m.name), m.bytes));
  gca::ArchiveOptions options;
  options.layout = gca::Layout::Gca0;
  options.compress_directory = true;
  options.compress_data = true;
  options.encipher_data = true;
  const std::string prefix = "Kame placeholder data\n";
  return gca::EmbedArchive(std::vector<std::uint8_t>(prefix.begin(), prefix.end()),
                           gca::WriteArchive(stored, options).bytes);
}

}  // namespace

void BuildGameDirectory(const std::filesystem::path& dir) {
  // What an earlier builder wrote goes first, so nothing stale stays behind.
  std::filesystem::remove_all(dir / "data");
  std::filesystem::remove(dir / "data.lib");
  Fonts fonts;
  Studio studio(fonts);
  PaintStartupArt(studio);
  PaintPanelArt(studio);
  PaintBattleIconArt(studio);
  PaintBulletArt(studio);
  PaintBlastArt(studio);
  PaintTankArt(studio);
  PaintStageArt(studio);
  PaintMenuArt(studio);
  PaintCharacterSelectArt(studio);
  PaintAfterBattleArt(studio);
  PaintStoryArt(studio);
  MakeSounds(studio);
  WriteStoryScripts(studio);
  const std::vector<Member> members = studio.Finish();
  CheckAgainstList(members);
  WriteFile(dir / "data.lib", PackArchive(members));
  for (const Member& m : ComposeMusic()) WriteFile(dir / m.name, m.bytes);
  MakeMovies(dir, fonts);
  // Last, so that the page stands for a finished directory.
  WriteFile(dir / kLinkPage, LinkPage());
}

}  // namespace mkdata
