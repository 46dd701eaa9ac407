// The landing help: the approach phases of the player's flight as red texts, the gates along final
// coloured by the speed error, and the score of the approach after touchdown.
#include "sim/cockpit/OTWDriverLandingHelp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/ai/atc/AtcTraffic.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/Vu.h"
#include "vu/core/VuDatabase.h"

namespace landinghelp {

namespace {

// Ten knots in feet per second, the unit of the speeds the gates compare.
constexpr float kOnSpeedBand = 10.0f * kKnotsToFps;
constexpr float kGearWarningKnots = 300.0f;
constexpr float kFlareHeight = 200.0f;
// In feet per second: differences up to 2 leave the gate's colour alone, and 20 or more give full
// colour.
constexpr float kSpeedBand = 2.0f, kColourRange = 20.0f;
constexpr float kLandingSlack = 120.0f;  // s kept back from the assigned landing time

// Tests a single bit, so the answer changes every 512 counts of the clock.
bool Blinking(uint32_t clock) { return (clock & 512u) != 0; }

std::string Formatted(const char* format, double value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The speed of the base leg: the 0.8-alpha speed, no faster than reaches the touchdown point 120 s
// before the landing time, at least the airframe's minimum.
float BaseLegSpeed(const Inputs& in) {
  float wanted = in.alphaSpeed;
  const float spare = in.timeToLanding - kLandingSlack;
  // With 60000 ft to go and 420 s left, 300 s are spare and the cap is 200 ft/s. When 120 s or
  // less remain there is no cap, which also avoids dividing by zero.
  if (spare > 0.0f && in.distanceToGo > 0.0f) wanted = std::min(wanted, in.distanceToGo / spare);
  // The minimum is applied last and so wins over the cap: a cap of 200 with a minimum of 220 gives
  // 220.
  return std::max(wanted, in.minimumSpeed);
}

// The speed of final: from 0.6 of the 0.8-alpha speed, growing by 0.2 of it per 120 s left (0.4
// for the upper bound); the distance beyond 19.5 s of flight at that speed chooses between the
// two. Held to 1.2 x the approach speed and at least the airframe's minimum.
float FinalSpeed(const Inputs& in) {
  const float s = in.alphaSpeed;
  const float steps = std::max(in.timeToLanding, 0.0f) / kLandingSlack;
  // With s at 300 ft/s and 120 s left, low is 240 and high is 300. Reach is then 5850 ft, so a
  // range of 8775 ft gives a share of 0.5 and a speed of 270, below the 360 limit.
  const float low = s * (0.6f + 0.2f * steps), high = s * (0.6f + 0.4f * steps);
  const float reach = 19.5f * s;
  const float share = reach > 0.0f ? std::clamp((in.touchdownRange - reach) / reach, 0.0f, 1.0f) : 0.0f;
  const float wanted = std::min(low + share * (high - low), 1.2f * s);
  return std::max(wanted, in.minimumSpeed);
}

}  // namespace

float PathTolerance(float touchdownRange, float finalRange) {
  // The tolerance shrinks in proportion to the range, from kPathTolerance at the margin's distance
  // to 0 at touchdown. A final no longer than the margin uses its whole length, which keeps the
  // divisor positive.
  const float span = finalRange > kFinalMargin ? finalRange - kFinalMargin : finalRange;
  if (span <= 0.0f) return 0.0f;
  return touchdownRange / span * kPathTolerance;
}

// Too fast adds red and too slow adds blue, never both. At 10 ft/s too fast red is 10 / 20 * 255,
// cut to 127; inside the 2 ft/s band the colour keeps its defaults.
Colour GateColour(float actual, float wanted) {
  Colour colour;
  if (actual > wanted + kSpeedBand) colour.red = static_cast<int>(std::min(255.0f, (actual - wanted) / kColourRange * 255.0f));
  if (actual < wanted - kSpeedBand) colour.blue = static_cast<int>(std::min(255.0f, (wanted - actual) / kColourRange * 255.0f));
  return colour;
}

// Each call inside the range adds one sample, so with one call per Phase the count follows the
// frames flown, not the gates passed. Both limits are exclusive.
void CountSpeedGate(float touchdownRange, float finalRange, float actual, float wanted, Score& score) {
  if (touchdownRange <= kHalfMile || touchdownRange >= finalRange) return;
  score.gatesCounted += 1.0f;
  if (std::fabs(actual - wanted) <= kOnSpeedBand) score.gatesOnSpeed += 1.0f;
}

// Uses only its inputs and the score it is handed, and draws nothing: the texts and the wanted
// speed go back to ShowLandingHelp.
Frame Phase(const Inputs& in, Score& score) {
  Frame frame;
  const int state = in.landingState;
  if (state == kBaseState) {
    frame.texts.push_back({0.79f, "--Base leg--"});
    frame.wantedSpeed = BaseLegSpeed(in);
  } else if (IsFinalState(state)) {
    if (!in.gearDown && Blinking(in.clock)) {
      frame.texts.push_back({0.79f, in.ias <= kGearWarningKnots ? "--Lower Gear--" : "--Reduce speed--"});
    }
    // Either height or distance keeps the approach going; the flare needs both 200 ft or less
    // above ground and a quarter mile or less to go.
    if (in.heightAboveGround > kFlareHeight || in.touchdownRange > kQuarterMile) {
      if (in.gearDown) {
        // 6076 ft make a nautical mile, so 12152 ft reads as 2.0.
        frame.texts.push_back({0.76f, Formatted("--Final Approach - Range %0.1f--", in.touchdownRange / 6076.0f)});
      }
      frame.wantedSpeed = FinalSpeed(in);
      // Position is sampled only inside the final's range, and not during the flare, so a steep
      // last moment does not spoil the score.
      if (in.touchdownRange < in.finalRange) {
        score.gatesFlown += 1.0f;
        if (std::fabs(in.pathError) <= PathTolerance(in.touchdownRange, in.finalRange)) score.gatesOnPath += 1.0f;
      }
    } else {
      frame.wantedSpeed = in.landingSpeed;
      if (Blinking(in.clock)) frame.texts.push_back({0.76f, "--Flare out--"});
    }
  } else {
    // Wanting the actual speed makes the difference zero, so the gates keep their neutral colour
    // while there is no target speed.
    frame.wantedSpeed = in.actualSpeed;
    frame.texts.push_back({0.79f, "--Vectoring to circuit--"});
  }
  // Comes after the branches because each of them sets the wanted speed that is compared here.
  CountSpeedGate(in.touchdownRange, in.finalRange, in.actualSpeed, frame.wantedSpeed, score);
  return frame;
}

std::vector<Gate> FinalGates(float finalRange) {
  std::vector<Gate> gates;
  if (finalRange <= 0.0f) return gates;
  // The farthest gate stays this margin short of the final point; a final shorter than the margin
  // yields no gates.
  const float last = finalRange - kFinalMargin;
  // Spacing is 607.62 ft up to the gate at about 9418 ft, then 3038.1 ft, so the next stands at
  // about 12456.
  for (float d = 303.81f; d <= last; d += d < 9114.3f ? 607.62f : 3038.1f) {
    // Size grows with distance, but the nearest gate is sized as if at 1822.86 ft so it stays
    // visible. On a final of 36457.2 ft it is 10 ft wide and 5 ft high.
    const float scale = d < 911.43f ? 1822.86f : d;
    gates.push_back({d, 200.0f * scale / finalRange, 100.0f * scale / finalRange, d * kGlideSlope + 10.0f});
  }
  return gates;
}

// Wipes the score when the state falls back before the base leg, so a new approach starts from
// zero. The result tells whether there was anything to wipe.
bool ClearOnVectoring(int landingState, Score& score, float& touchdownScore) {
  if (landingState >= kBaseState) return false;
  const bool scored = score.gatesFlown != 0.0f || score.gatesOnPath != 0.0f || score.gatesOnSpeed != 0.0f ||
                      score.gatesCounted != 0.0f || touchdownScore != 0.0f;
  score = Score{};
  touchdownScore = 0.0f;
  return scored;
}

std::vector<Text> ScoreTexts(const Score& score, float touchdownScore) {
  // A count of zero gives 0 percent instead of a division by zero.
  const auto percent = [](float part, float whole) { return whole > 0.0f ? 100.0f * part / whole : 0.0f; };
  const float position = percent(score.gatesOnPath, score.gatesFlown);
  const float speed = percent(score.gatesOnSpeed, score.gatesCounted);
  const float touchdown = 100.0f * touchdownScore;
  char line[128];
  std::snprintf(line, sizeof line, "--Position %0.0f%% Speed %0.0f%% Touchdown %0.0f%%--", static_cast<double>(position),
                static_cast<double>(speed), static_cast<double>(touchdown));
  std::vector<Text> texts{{0.79f, line}};
  // A plain mean of three: 8 of 10 on path, 6 of 12 on speed and a touchdown score of 0.9 give 80,
  // 50 and 90, shown as 73%.
  texts.push_back({0.76f, Formatted("--Overall Rating %0.0f%%--", (position + speed + touchdown) / 3.0)});
  return texts;
}

}  // namespace landinghelp

using namespace landinghelp;

namespace {

constexpr float kApproachAlpha = 13.0f;  // degrees, for aero data without a landing angle of attack
constexpr float kTurnGateStep = 0.0872665f;  // 5 degrees

// The game conditions under which the help is offered.
bool HelpAllowedInGame() {
  // The order of the tests decides: instant action and dogfight are refused at any realism, the
  // other types are allowed up to 0.6, and above that a campaign is refused and a tactical
  // engagement needs mission type 3.
  if (!LocalSessionHasGame()) return true;
  const int type = LocalGameType();
  if (type == GameType::instantAction || type == GameType::dogfight) return false;
  if (gPlayerOptions.Realism <= 0.6f) return true;
  if (type == GameType::campaign) return false;
  if (type == GameType::tacticalEngagement) return TheTacticalMission != nullptr && TheTacticalMission->GetType() == 3;
  return true;
}

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

void OTWDriverClass::DrawApproachGate(float x, float y, float z, float dirX, float dirY, float width, float height,
                                      int cross, int red, int green, int blue) {
  if (renderer == nullptr) return;
  // The gate stands across the approach: its sides run along the normal of the direction, or
  // along the direction itself when turned by 90 degrees.
  const float ax = cross != 0 ? dirX : -dirY, ay = cross != 0 ? dirY : dirX;
  const double half = width / 2.0;
  const double left[2] = {x - ax * half, y - ay * half}, right[2] = {x + ax * half, y + ay * half};
  // Z points down, so z is the upper edge and z + height the lower one. The corners run round the
  // rectangle, so that joining each to the next closes it.
  const double corners[4][3] = {{left[0], left[1], z},
                                {right[0], right[1], z},
                                {right[0], right[1], z + height},
                                {left[0], left[1], z + height}};
  // Packed with red in the lowest byte and blue above green: red 127 alone gives 0xff00007f.
  // Clamping keeps a value over 255 from spilling into the next byte.
  renderer->SetColor(0xff000000u | static_cast<uint32_t>(std::clamp(blue, 0, 255)) << 16 |
                     static_cast<uint32_t>(std::clamp(green, 0, 255)) << 8 | static_cast<uint32_t>(std::clamp(red, 0, 255)));
  for (int i = 0; i < 4; ++i) renderer->Render3DLine(corners[i], corners[(i + 1) % 4]);
}

void OTWDriverClass::DrawLandingGates(float touchX, float touchY, float touchZ, float finalX, float finalY, float baseX,
                                      float baseY, float finalRange, int red, int blue) {
  if (finalRange <= 0.0f) return;
  // A unit vector from touchdown out along final, provided finalRange is the distance between the
  // two points, as ShowLandingHelp computes it.
  const float dx = (finalX - touchX) / finalRange, dy = (finalY - touchY) / finalRange;
  for (const Gate& gate : FinalGates(finalRange)) {
    DrawApproachGate(touchX + dx * gate.distance, touchY + dy * gate.distance, touchZ - gate.top, dx, dy, gate.width,
                     gate.height, 0, red, 0, blue);
  }
  // The turn to final: the gate turned from the base leg's direction onto final in 5-degree steps,
  // and a row along the base leg.
  const float baseLeg = Distance(baseX, baseY, finalX, finalY);
  if (baseLeg <= 0.0f) return;
  const float bx = (baseX - finalX) / baseLeg, by = (baseY - finalY) / baseLeg;
  const float finalTop = touchZ - (finalRange * kGlideSlope + 10.0f);
  const float start = std::atan2(by, bx), end = std::atan2(-dy, -dx);
  // The difference is brought into plus or minus half a turn to pick the shorter way round: from
  // 3.0 to -3.0 is -6.0, which becomes about 0.28, so the steps go positive.
  float turn = end - start;
  while (turn > 3.14159265f) turn -= 6.2831853f;
  while (turn < -3.14159265f) turn += 6.2831853f;
  const float step = turn >= 0.0f ? kTurnGateStep : -kTurnGateStep;
  // The count is fixed, covering 0 to 85 degrees from the base leg's direction; the turn found
  // above only decides the side.
  for (int i = 0; i < 18; ++i) {
    const float angle = start + step * static_cast<float>(i);
    DrawApproachGate(finalX, finalY, finalTop, std::cos(angle), std::sin(angle), 200.0f, 100.0f, 1, red, 0, blue);
  }
  // One gate every half mile out from the final point, up to the base leg's end or 30381.05 ft,
  // whichever comes first.
  for (float d = kHalfMile; d <= std::min(baseLeg, 30381.05f); d += kHalfMile) {
    DrawApproachGate(finalX + bx * d, finalY + by * d, finalTop, -bx, -by, 200.0f, 100.0f, 0, red, 0, blue);
  }
}

void OTWDriverClass::ShowLandingHelp() {
  if (!HelpAllowedInGame() || landingHelp == 0) return;
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  if (aircraft == nullptr || aircraft->theAirframe == nullptr) return;
  const AirframeClass& af = *aircraft->theAirframe;
  // Limits the texts to the two cockpit views; the gates are drawn in the other views too.
  const bool texts = renderer != nullptr && (viewMode == Mode2DCockpit || viewMode == Mode3DCockpit);
  const bool airborne = af.IsSet(AirframeClass::InAir);
  const auto put = [&](const Text& text) {
    if (!texts) return;
    renderer->SetColor(kRed);
    renderer->TextTopCentre(0.0f, text.y, text.text.c_str());
  };
  // Works on a local copy of the four counters, in the order of Score's fields; changes are lost
  // unless keep runs before returning.
  Score score{gatesFlown, gatesOnPath, gatesOnSpeed, gatesCounted};
  const auto keep = [&] {
    gatesFlown = score.gatesFlown;
    gatesOnPath = score.gatesOnPath;
    gatesOnSpeed = score.gatesOnSpeed;
    gatesCounted = score.gatesCounted;
  };

  if (!airborne) {
    if (touchdownScore != 0.0f) {
      for (const Text& text : ScoreTexts(score, touchdownScore)) put(text);
    } else {
      // On the ground without a touchdown score there is nothing to show, so the help switches
      // itself off.
      landingHelp = 0;
    }
    return;
  }

  const auto* airbase = dynamic_cast<ObjectiveClass*>(vuDatabase != nullptr ? vuDatabase->Find(aircraft->GetLandingAirbase()) : nullptr);
  ATCBrain* tower = airbase != nullptr ? airbase->GetATCBrain() : nullptr;
  const int state = AtcStatusOf(aircraft);
  if (tower == nullptr || state < kFirstHelpedState || state > kLastHelpedState) {
    put({0.82f, "--Landing Help Enabled--"});
    return;
  }
  put({0.82f, "--Landing Help Active--"});
  // Changes the local score but clears the touchdownScore member directly, which is why the early
  // return below still calls keep.
  ClearOnVectoring(state, score, touchdownScore);
  const AtcPilot* pilot = AtcPilotOf(static_cast<const VuEntity*>(aircraft));
  const int runwayEnd = pilot != nullptr ? pilot->GetRunwayEnd() : 0;
  // Also covers a missing pilot, whose runway end was set to 0, so pilot is not null from here on.
  if (runwayEnd == 0) {
    keep();
    return;
  }

  const AtcTraffic traffic = ViewOf(aircraft);
  AtcTraffic still = traffic;
  still.minSpeed = 0.0f;  // a final point at no distance: the runway end's touchdown point
  float touchX = 0, touchY = 0, finalX = 0, finalY = 0, baseX = 0, baseY = 0;
  tower->FindFinalPt(still, runwayEnd, &touchX, &touchY);
  tower->FindFinalPt(traffic, runwayEnd, &finalX, &finalY);
  // Needs the final point found just before, so the calls cannot be swapped.
  tower->FindBasePt(traffic, runwayEnd, finalX, finalY, &baseX, &baseY);
  const float touchZ = GetGroundLevel(touchX, touchY);

  Inputs in;
  in.landingState = state;
  in.gearDown = af.gearPos > 0.99f;
  in.ias = af.vcas;
  // With z pointing down, ground at -100 and aircraft at -1100 give a height of 1000.
  in.heightAboveGround = GetGroundLevel(traffic.x, traffic.y) - traffic.z;
  in.touchdownRange = Distance(traffic.x, traffic.y, touchX, touchY);
  in.finalRange = Distance(finalX, finalY, touchX, touchY);
  // Measured against the glide path's z at this range; a positive error means the aircraft is
  // below the path, a negative one above it.
  in.pathError = traffic.z - (touchZ - in.touchdownRange * kGlideSlope);
  in.actualSpeed = af.vt;
  const float alpha = af.auxaeroData != nullptr && af.auxaeroData->landingAOA > 0.0f ? af.auxaeroData->landingAOA
                                                                                     : kApproachAlpha;
  // A smaller angle of attack needs more speed, so this is faster than landingSpeed. Both are
  // turned from knots into feet per second to match vt.
  in.alphaSpeed = af.CalcSpeedForAlpha(0.8f * alpha) * kKnotsToFps;
  in.minimumSpeed = af.minVcas * kKnotsToFps;
  in.landingSpeed = af.CalcSpeedForAlpha(alpha) * kKnotsToFps;
  const VU_TIME landingTime = pilot->GetRunwayTime(), now = vuxGameTime.load();
  // Compared before subtracting, so a landing time already past gives 0; milliseconds become
  // seconds.
  in.timeToLanding = landingTime > now ? static_cast<float>(landingTime - now) / 1000.0f : 0.0f;
  // On the base leg the way leads over the final point: 20000 ft to it and 30000 ft of final make
  // 50000.
  in.distanceToGo = state == kBaseState ? Distance(traffic.x, traffic.y, finalX, finalY) + in.finalRange : in.touchdownRange;
  in.clock = vuxRealTime.load();

  const Frame frame = Phase(in, score);
  // Stores what Phase has just added, so the next frame counts on from there.
  keep();
  for (const Text& text : frame.texts) put(text);
  const Colour colour = GateColour(in.actualSpeed, frame.wantedSpeed);
  DrawLandingGates(touchX, touchY, touchZ, finalX, finalY, baseX, baseY, in.finalRange, colour.red, colour.blue);
}
