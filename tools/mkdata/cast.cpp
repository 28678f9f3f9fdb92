/*
 * Looks up fixed tables: body colours by tank type, story people by position or id. Six of the
 * seven people take their colour from the tank table, so a changed tank colour changes the person
 * too.
 */
#include "tools/mkdata/cast.h"

#include <stdexcept>

namespace mkdata {

Rgb TankColour(int type, bool transformed) {
  static const Rgb kNormal[kTankTypes] = {
      {48, 96, 224},   // DBLUE
      {232, 144, 32},  // TIGER
      {48, 176, 88},   // DUAL
      {88, 80, 112},   // BLACK
      {216, 64, 56},   // MATO, the target
      {136, 128, 64},  // ZAKO
      {160, 72, 184},  // SIREI
  };
  static const Rgb kTransformed[kCharacters] = {
      {96, 176, 248},
      {248, 208, 64},
      {120, 232, 136},
      {144, 120, 176},
  };
  // Checked before either table is read. Types 4 to 6 have no transformed colour and fall back to
  // their normal one.
  if (type < 0 || type >= kTankTypes) throw std::out_of_range("no such tank type");
  return transformed && type < kCharacters ? kTransformed[type] : kNormal[type];
}

const std::vector<Person>& StoryCast() {
  // The last two rows run against the type order: position 5 has the colour of type 6, position 6
  // that of type 5.
  static const std::vector<Person> kCast = {
      {"blue", "ブルー", TankColour(0, false), 330},   {"tiger", "タイガー", TankColour(1, false), 220},
      {"dual", "デュアル", TankColour(2, false), 440}, {"black", "ブラック", TankColour(3, false), 165},
      {"kota", "コタ", {240, 200, 96}, 587},          {"sirei", "司令", TankColour(6, false), 147},
      {"zako", "ザコ兵", TankColour(5, false), 262},
  };
  return kCast;
}

const Person& FindPerson(std::string_view id) {
  for (const Person& p : StoryCast()) {
    if (p.id == id) return p;
  }
  throw std::out_of_range("no such person");
}

}  // namespace mkdata
