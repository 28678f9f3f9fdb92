#include "game/battle/weather.h"

#include <cstdlib>

#include "game/battle/battle_state.h"
#include "media/image_slots.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

constexpr int kParticleHalf = 48;    // half the 96 x 96 cell
constexpr int kSpacing = 128;        // a new particle keeps this far from the reference one
constexpr int kFallSpeed = 2;
constexpr int kCarryPerPixel = 10;   // wind gathered for one pixel of drift
constexpr int kFrameDelay = 4;
constexpr int kWeatherCells = 10;

// The x of a new particle drawn at x, moved 128 pixels away from the
// reference particle's e when it lies nearer, and wrapped into the map.
int SpacedX(int e, int x) {
  if (std::abs(e - x) >= kSpacing) return x;
  int spaced = e < x ? x + kSpacing : x - kSpacing;
  if (spaced < 0) spaced = x + kSpacing * 2;
  return MapWidth > 0 ? spaced % MapWidth : spaced;
}

void SpawnParticle() {
  if (--WeatherSpawnTimer > 0) return;
  WeatherSpawnTimer = platform::RandomInt(30) + 30;
  int slot = 0;
  while (slot < kWeatherSpawnSlots && WeatherParticles[slot].active != 0) ++slot;
  if (slot == kWeatherSpawnSlots) return;
  WeatherParticle& p = WeatherParticles[slot];
  p.x = platform::RandomInt(MapWidth);
  if (FirstWeatherSlot == -1) {
    FirstWeatherSlot = slot;
  } else {
    p.x = SpacedX(WeatherParticles[FirstWeatherSlot].x, p.x);
  }
  p.y = -kParticleHalf;
  p.frame = platform::RandomInt(kWeatherCells) % kWeatherCells;
  p.frameDelay = kFrameDelay;
  p.windCarry = 0;
  p.active = 1;
}

void MoveAndDrawParticles() {
  const int sheet = FogActive() ? FogWeatherImage : WeatherImage;
  for (WeatherParticle& p : WeatherParticles) {
    if (p.active != 1) continue;
    p.y += kFallSpeed;
    if (p.y >= MapHeight + kParticleHalf) p.active = 0;  // still drawn this once
    if (Wind != 0) {
      p.windCarry += std::abs(Wind);
      if (p.windCarry >= kCarryPerPixel) {
        p.x += Wind > 0 ? 1 : -1;
        p.windCarry = 0;
      }
    }
    if (--p.frameDelay <= 0) {
      p.frameDelay = kFrameDelay;
      p.frame = p.frame >= kWeatherCells - 1 ? 0 : p.frame + 1;
    }
    DrawGDivImage(p.frame, p.x - CameraX - kParticleHalf, p.y - CameraY - kParticleHalf, sheet, 0);
  }
}

// The wind steps one unit toward its target every 1 to 60 frames of a
// computer turn; standing on the target, it may draw a new one.
void DriftWind(int stage) {
  if (stage == 0) {
    Wind = 0;
    return;
  }
  if (CurrentTank == 0) return;
  if (--WindTimer > 0) return;
  if (Wind == WindTarget && platform::RandomInt(60) < 30) {
    WindTarget = platform::RandomInt(60) - 30;
    platform::LogPrintf("wind change to (%d).", WindTarget);
  }
  Wind += WindTarget > Wind ? 1 : -1;
  WindTimer = platform::RandomInt(60);
}

}  // namespace

void RollWind() {
  for (WeatherParticle& p : WeatherParticles) p.active = 0;
  const int first = platform::RandomInt(60);
  const int second = platform::RandomInt(60);
  Wind = (first + second) / 2 - 30;
  WindTarget = platform::RandomInt(60) - 30;
  WindTimer = platform::RandomInt(60);
  WeatherSpawnTimer = platform::RandomInt(64);
}

void UpdateWeather(int stage) {
  SpawnParticle();
  MoveAndDrawParticles();
  DriftWind(stage);
}
