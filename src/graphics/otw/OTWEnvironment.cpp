/*
 * Answers the renderers with clear-noon defaults until a simulation registers its own environment.
 * The choice is one pointer: SetOTWEnvironment swaps it, with null selecting the static default,
 * so CurrentOTWEnvironment can dereference it without a check. The registered object is not owned.
 */
#include "graphics/otw/OTWEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

OTWEnvironment clearNoon;
OTWEnvironment* current = &clearNoon;

}  // namespace

OTWColor OTWEnvironment::Color(OTWColorName name) const {
  switch (name) {
    case OTWColorName::kSky: return {0.35f, 0.55f, 0.85f};
    case OTWColorName::kHazeSky: return {0.7f, 0.78f, 0.88f};
    case OTWColorName::kGround: return {0.45f, 0.5f, 0.35f};
    case OTWColorName::kHazeGround: return {0.6f, 0.65f, 0.6f};
    case OTWColorName::kVisibility: return {0.7f, 0.75f, 0.8f};
    case OTWColorName::kLightning: return {0.9f, 0.9f, 1.0f};
    case OTWColorName::kLight: return {1.0f, 1.0f, 1.0f};
    case OTWColorName::kHorizon: return {0.9f, 0.75f, 0.55f};
  }
  return {};
}

void OTWEnvironment::LightDirection(float out[3]) const {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = -1.0f;  // straight up
}

void OTWEnvironment::CelestialVector(int which, float out[3]) const {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = which == 0 ? -1.0f : 1.0f;  // the sun overhead, the moon under the horizon
}

float OTWEnvironment::NowMs() const {
  using namespace std::chrono;
  // Time counts from the first call, so values start near 0. A float holds whole milliseconds
  // exactly up to 16,777,216, about 4.7 hours.
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<float>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

int OTWEnvironment::OvercastLayerNumber() const { return std::rand() % 5 + 1; }

void OTWEnvironment::DrawMoonPhase(const uint8_t* image, uint8_t* out, int size) const {
  // Copies the full disc with no phase applied; both buffers must hold size x size bytes and must
  // not overlap.
  std::memcpy(out, image, static_cast<size_t>(size) * static_cast<size_t>(size));
}

void SetOTWEnvironment(OTWEnvironment* environment) { current = environment != nullptr ? environment : &clearNoon; }

OTWEnvironment& CurrentOTWEnvironment() { return *current; }
