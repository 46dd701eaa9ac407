// Locations in radio messages, spoken as bearing and range from the bullseye or from the player.
#include <cmath>
#include <numbers>

#include "sound/SoundGameHooks.h"
#include "sound/VoiceFilter.h"

namespace {

constexpr double kFeetToNauticalMiles = 0.0001646;
constexpr double kBullseyeBeyondMiles = 25.0;
constexpr double kProximityFeet = 243050.0;  // 40 nautical miles

// The player's position: the local session's player entity, else its flight, else its squadron.
bool ReferencePosition(float out[3]) {
  SoundLocalPlayer player;
  if (!SoundGame::LocalPlayer(player)) return false;
  for (const VU_ID id : {player.entity, player.flight, player.squadron}) {
    if (id != vuNullId) return SoundGame::EntityPosition(id, out);
  }
  return false;
}

// Bearing (degrees, rounded) and range (cells, rounded) of the location seen from the origin cell.
void BearingAndRange(int16_t* location, double originX, double originY) {
  const double dx = location[0] - originX, dy = location[1] - originY;
  location[0] = static_cast<int16_t>(std::lround(std::atan2(dx, dy) * 180.0 / std::numbers::pi));
  location[1] = static_cast<int16_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

}  // namespace

int VoiceFilter::EvaluatePosition(int* message, int16_t* parameters) {
  if (*message < 1 || *message >= comm_.Count()) *message = 1;
  CommRecord record;
  if (!comm_.Comm(*message, record) || record.locationIndex < 0 || record.locationIndex + 1 >= kParameters) return 0;
  int16_t* location = parameters + record.locationIndex;
  const bool flying = SoundGame::SimFlying();
  float reference[3] = {};
  const bool hasReference = flying && ReferencePosition(reference);
  double distance = 0.0;
  if (hasReference) {
    // Sim positions are x north, y east; grid cells are x east, y north.
    const double north = SoundGame::GridToFeet(location[1]) - reference[0];
    const double east = SoundGame::GridToFeet(location[0]) - reference[1];
    distance = std::sqrt(north * north + east * east);
  }
  const bool variant = record.bullseyeVariant != -1;
  const bool fromBullseye = (variant && SoundGame::BullseyeCallsOn() && distance * kFeetToNauticalMiles > kBullseyeBeyondMiles) ||
                            !flying || record.bullseyeVariant == *message;
  int16_t bullseyeX = 0, bullseyeY = 0;
  if (fromBullseye && SoundGame::Bullseye(bullseyeX, bullseyeY)) {
    BearingAndRange(location, bullseyeX, bullseyeY);
    // A message without a variant keeps its own template, spoken from the bullseye.
    if (variant) *message = record.bullseyeVariant;
  } else if (hasReference) {
    BearingAndRange(location, SoundGame::FeetToGrid(reference[1]), SoundGame::FeetToGrid(reference[0]));
  }
  return flying && hasReference && distance * distance < kProximityFeet * kProximityFeet ? 1 : 0;
}
