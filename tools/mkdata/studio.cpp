/*
 * Collects finished members by name and paints the listed pictures. A Sheet looks up its picture's
 * measurements, is painted through cell canvases, and on Finish encodes itself and adds the result
 * to its Studio, which must outlive it. Studio::Finish then empties the collection in name order.
 */
#include "tools/mkdata/studio.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/mkdata/bmp_writer.h"
#include "tools/mkdata/pixel_font.h"

namespace mkdata {

Studio::Studio(Fonts& fonts) : fonts_(&fonts), colours_({kInk, kPlate, kUnused}) {}

void Studio::Add(std::string name, Bytes bytes) {
  // name is passed uncopied by the caller's move but not moved on, so it is still whole for the
  // message.
  if (!members_.emplace(name, std::move(bytes)).second) throw std::logic_error("member made twice: " + name);
}

std::vector<Member> Studio::Finish() {
  std::vector<Member> out;
  // Map keys are const, so names are copied while the bytes are moved out; clear then drops the
  // emptied entries.
  for (auto& [name, bytes] : members_) out.push_back({name, std::move(bytes)});
  members_.clear();
  return out;
}

Sheet::Sheet(Studio& studio, std::string_view member)
    : studio_(&studio), spec_(&FindImage(member)),
      image_(spec_->width(), spec_->height(), spec_->key == ColourKey::kGreen ? kKeyGreen : kUnused) {}

Canvas Sheet::Cell(int cell) {
  if (cell < 0 || cell >= spec_->across * spec_->down) throw std::out_of_range("no such cell");
  // Cells run row by row: with 4 across, cell 5 is column 1, row 1.
  return Canvas(image_, cell % spec_->across * spec_->cell_width, cell / spec_->across * spec_->cell_height,
                spec_->cell_width, spec_->cell_height);
}

void Sheet::ForEachCell(const std::function<void(Canvas&, int)>& paint) {
  const bool labelled = spec_->cell_width >= 24 && spec_->cell_height >= 24;
  const std::uint8_t plate = labelled ? image_.Index(kPlate) : 0;
  const std::uint8_t ink = labelled ? image_.Index(kInk) : 0;
  for (int cell = 0; cell < spec_->cells; ++cell) {
    Canvas canvas = Cell(cell);
    paint(canvas, cell);
    if (!labelled) continue;
    // The label goes on after paint, so the artwork cannot cover it.
    const Mask number = TinyText(std::to_string(cell));
    canvas.FillRect(0, 0, number.width + 2, number.height + 2, plate);
    canvas.Stamp(number, 1, 1, ink);
  }
}

void Sheet::Finish() {
  if (spec_->key == ColourKey::kOpaque && spec_->drawn) {
    const std::vector<std::uint8_t>& pixels = image_.pixels();
    if (std::find(pixels.begin(), pixels.end(), 0) != pixels.end()) {
      const std::uint8_t plate = image_.Index(kPlate);
      for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) {
          if (image_.Pixel(x, y) == 0) image_.SetPixel(x, y, plate);
        }
      }
    }
  }
  studio_->Add(spec_->name, EncodeBmp(image_));
}

}  // namespace mkdata
