#pragma once
// Where the members are made: the studio collects every member's bytes under
// its game name and hands out identity colours. A Sheet is one listed picture
// being painted, cell by cell.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/byte_writer.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/colour_registry.h"
#include "tools/mkdata/fonts.h"
#include "tools/mkdata/member_list.h"

namespace mkdata {

// Colours shared by many pictures; no identity colour equals one of them.
inline constexpr Rgb kInk{248, 252, 248};    // text and label ink
inline constexpr Rgb kPlate{40, 40, 64};     // label plates and dark outlines
inline constexpr Rgb kUnused{248, 0, 248};   // palette entry 0 of every picture but the weather sheets
inline constexpr Rgb kKeyGreen{0, 254, 0};   // palette entry 0 of the weather sheets, their transparent colour

struct Member {
  std::string name;  // as the game asks for it
  Bytes bytes;
};

class Studio {
 public:
  explicit Studio(Fonts& fonts);

  Fonts& fonts() { return *fonts_; }
  // An identity colour near wish that nothing else uses.
  Rgb Unique(Rgb wish) { return colours_.Take(wish); }
  // Throws std::logic_error for a name made twice.
  void Add(std::string name, Bytes bytes);
  // Every member made, in name order; the studio is empty afterwards.
  std::vector<Member> Finish();

 private:
  Fonts* fonts_;
  ColourRegistry colours_;
  std::map<std::string, Bytes> members_;
};

class Sheet {
 public:
  // A blank picture of the listed member, all pixels palette entry 0.
  Sheet(Studio& studio, std::string_view member);

  Fonts& fonts() { return studio_->fonts(); }
  Canvas Whole() { return Canvas(image_); }
  Canvas Cell(int cell);
  // Palette index of an identity colour near wish.
  std::uint8_t Unique(Rgb wish) { return image_.Index(studio_->Unique(wish)); }
  std::uint8_t Colour(Rgb c) { return image_.Index(c); }

  // Paints every cell with paint(canvas of the cell, cell number), then puts
  // the cell number into a small label in the cell's top-left corner when the
  // cell has room for one (both sides 24 pixels or more).
  void ForEachCell(const std::function<void(Canvas&, int)>& paint);

  // Encodes the picture and hands it to the studio. An opaque picture that
  // is drawn never shows entry 0: pixels left at it take the plate colour.
  void Finish();

 private:
  Studio* studio_;
  const ImageMember* spec_;
  IndexedImage image_;
};

}  // namespace mkdata
