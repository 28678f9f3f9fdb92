#pragma once
// The tank types of the battle and the people of the story scenes, with the
// colours by which the pictures tell them apart.
#include <string_view>
#include <vector>

#include "tools/mkdata/rgb.h"

namespace mkdata {

inline constexpr int kTankTypes = 7;     // 0..3 the player characters, 4 target, 5 small enemy, 6 commander
inline constexpr int kCharacters = 4;

// Body colour of a tank type; transformed is the special mode of types 0..3.
Rgb TankColour(int type, bool transformed);

// A person who speaks in the story scenes; id names their pictures and voices
// ("adv/face_blue.bmp", "adv/voice/blue_01.wav").
struct Person {
  std::string_view id;
  std::string_view name;  // as the scripts print it
  Rgb colour;
  int voice_hz;  // the pitch of their voice tones
};

// Index 0..3 are the four player characters in type order.
const std::vector<Person>& StoryCast();
const Person& FindPerson(std::string_view id);

inline constexpr int kVoicesPerPerson = 4;

}  // namespace mkdata
