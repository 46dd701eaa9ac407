// The break-up of a fighter shot down close to the ground: the class word of its attitude, the
// table of parts that word gives (or a random split), each part's flight, and its launch.
#include "sim/aircraft/AircraftBreakUp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Rand.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFive = 0.08726645f, kFifteen = 0.26179937f, kFifty = 0.8726645f;
constexpr float kQuarterTurn = 7.8539805f, kThreeHalvesPi = 4.7123885f;
constexpr float kAngle110 = 1.9198619f, kAngle40 = 0.6981316f;
constexpr int kRollLeft = 1, kRollRight = 2, kPitchOver = 4;

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// A row of the part table: the test on the class word, the single-channel parts, the style and the
// remainder (0: a random split).
struct PartRow {
  bool (*matches)(int c);
  int parts[6];
  int count;
  int style;  // -1: 1 with the left-roll bit, else 2
  int remainder;
};

constexpr PartRow kRows[] = {
    {[](int c) { return (c & 0x10) != 0 && (c & 0xC) != 0; }, {2, 4, 1, 8, 64, 32}, 6, kPitchOver, 16},
    {[](int c) { return (c & 0x10) != 0 && (c & 0x3) == 0; }, {}, 0, kPitchOver, 0},
    {[](int c) { return (c & 0x10) != 0; }, {2, 4, 1, 8}, 4, -1, 112},
    {[](int c) { return (c & 0x2) != 0 && (c & 0x4) != 0; }, {1, 8, 64}, 3, 6, 54},
    {[](int c) { return (c & 0x2) != 0 && (c & 0x8) != 0; }, {1, 8, 64, 32}, 4, 6, 22},
    {[](int c) { return (c & 0x2) != 0; }, {1, 8}, 2, kRollRight, 118},
    {[](int c) { return (c & 0x1) == 0 && (c & 0x4) != 0; }, {64}, 1, kPitchOver, 63},
    {[](int c) { return (c & 0x1) == 0 && (c & 0x8) != 0; }, {64, 32}, 2, kPitchOver, 31},
    {[](int c) { return c == 0; }, {}, 0, kPitchOver, 0},
    {[](int c) { return (c & 0x1) != 0 && (c & 0x4) != 0; }, {2, 4, 64}, 3, 5, 57},
    {[](int c) { return (c & 0x1) != 0 && (c & 0x8) != 0; }, {2, 4, 64, 32}, 4, 5, 25},
    {[](int c) { return (c & 0x1) != 0; }, {2, 4}, 2, kRollLeft, 121},
};

// The flight of a channel set: motion kind, velocity factors, first rate base, speed offset (the
// second for a style with the side's roll), the second angle (0 none, 1 +A, -1 -A, 2 random sign,
// 3 forty degrees) and the cockpit.
struct PartFlight {
  int channels, motionKind;
  float vx, vy, vz, omega, offset, rollOffset;
  int rollSide;  // 0 none, else the style bit whose roll takes rollOffset
  int secondAngle;
  bool cockpit;
};

constexpr PartFlight kFlights[] = {
    {1, 3, 1.0f, 0.0f, 1.0625f, 2.0f * kPi, 40, 30, kRollLeft, 0, false},
    {2, 4, 1.0f, 0.0f, 1.0625f, -2.0f * kPi, 40, 30, kRollRight, 0, false},
    {4, 5, 1.0f, 0.0f, 1.0f, -kQuarterTurn, 50, 40, kRollRight, 0, false},
    {8, 6, 1.0f, 0.0f, 1.0f, kQuarterTurn, 50, 40, kRollLeft, 0, false},
    {16, 2, 0.75f, 1.0f, 1.25f, 2.0f * kPi, 25, 25, 0, 2, false},
    {32, 1, 1.0f, 1.0f, 1.125f, 2.0f * kPi, 30, 30, 0, 3, true},
    {64, 0, 1.5f, 1.0f, 1.0f, kQuarterTurn, 50, 50, 0, 0, false},
    {22, 2, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 15, 15, 0, 1, false},
    {25, 2, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 15, 15, 0, -1, false},
    {31, 2, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 15, 15, 0, 0, false},
    {54, 1, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 20, 20, 0, 1, true},
    {118, 1, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 20, 20, 0, 1, true},
    {57, 1, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 20, 20, 0, -1, true},
    {121, 1, 0.75f, 1.0f, 2.0f, kThreeHalvesPi, 20, 20, 0, -1, true},
    {63, 1, 0.5f, 1.0f, 1.25f, kThreeHalvesPi, 10, 10, 0, 0, true},
    {112, 1, 0.75f, 1.0f, 1.5f, 2.0f * kPi, 20, 20, 0, 2, true},
};

const PartFlight* FlightOf(int channels) {
  for (const PartFlight& flight : kFlights) {
    if (flight.channels == channels) return &flight;
  }
  return nullptr;
}

// The side factor of a wing part: 0.75 when the style rolls to its side, else 1.5.
float SideFactor(int style, int side) { return (style & side) != 0 ? 0.75f : 1.5f; }

void SetFlight(BreakUpPart* part, const PartFlight& flight, int style, float speed, float angleA) {
  part->motionKind = flight.motionKind;
  part->velocity[0] = flight.vx, part->velocity[1] = flight.vy, part->velocity[2] = flight.vz;
  const bool wing = flight.channels == 1 || flight.channels == 2 || flight.channels == 4 || flight.channels == 8;
  if (wing) {
    part->velocity[1] = SideFactor(style, flight.channels == 1 || flight.channels == 8 ? kRollLeft : kRollRight);
    part->velocity[1] += Random01();
    if ((style & kPitchOver) != 0) part->velocity[0] += Random01();
  } else if (flight.channels == 64) {
    part->velocity[0] += Random01();
    if ((style & (kRollLeft | kRollRight)) != 0) part->velocity[1] += Random01();
    part->angles[0] = -0.0872665f;
  }
  switch (flight.secondAngle) {
    case 1: part->angles[1] = angleA; break;
    case -1: part->angles[1] = -angleA; break;
    case 2: part->angles[1] = platform::Rand() % 2 == 0 ? angleA : -angleA; break;
    case 3: part->angles[1] = kAngle40; break;
    default: break;
  }
  const float k = flight.rollSide != 0 && (style & flight.rollSide) != 0 ? flight.rollOffset : flight.offset;
  const float w = std::min(8.0f, (Random01() * 50.0f + speed + k) * 0.1f);
  const float b = 1.0f / (9.0f - w);
  float rates[3] = {b * flight.omega, b * kPi, b * 2.0f * kPi};
  if ((style & (kRollLeft | kRollRight)) != 0) {
    if ((style & kPitchOver) != 0) rates[0] *= 2.5f, rates[1] *= 2.0f, rates[2] *= 1.5f;
    if ((style & kRollLeft) != 0) rates[0] = -rates[0], rates[1] = -rates[1], rates[2] = -rates[2];
  }
  std::copy(rates, rates + 3, part->rates);
  if (flight.cockpit) part->effectFlags |= BreakUpPart::kCockpitPart;
}

// The split of the random rows (and of a row that made nothing): a kept core, a side and every
// channel outside the remainder on its own.
int RandomSplit(const BreakUpState& state, int style, int startMask, BreakUpPart* parts, int count, int* modelMask) {
  int core = 16;
  if (state.theta > 0.0f && Random01() > 0.5f) {
    style |= kPitchOver;
    core = Random01() > 0.5f ? 112 : 48;
  }
  const bool right = state.phi > 0.0f;
  int remainder;
  if (Random01() > 0.5f) {
    style |= right ? kRollRight : kRollLeft;
    remainder = core + (right ? 6 : 9);
  } else {
    remainder = core + (right ? 9 : 6);
  }
  for (int channel = 1; channel <= 64 && count < kMaxBreakUpParts; channel <<= 1) {
    if ((remainder & channel) != 0) continue;
    count += MakeBreakUpPart(&parts[count], channel, style, startMask, state.speed, state.player);
  }
  if (count < kMaxBreakUpParts) count += MakeBreakUpPart(&parts[count], remainder, style, startMask, state.speed, state.player);
  *modelMask &= remainder;
  return count;
}

}  // namespace

int BreakUpClass(float theta, float phi, float speed) {
  int c = 0;
  if (phi > kFifty) {
    c = 0x12;
  } else if (phi > kFive) {
    c = 0x2;
  } else if (phi < -kFifty) {
    c = 0x11;
  } else if (phi < -kFive) {
    c = 0x1;
  }
  if (theta > kFive) {
    if (theta > kFifty) {
      c |= 0x1C;
    } else if (theta > kFifteen) {
      c |= 0x8;
    } else {
      c |= 0x4;
    }
  }
  if (c != 0) {
    if (speed > 200.0f && speed < 500.0f && (c & 0x4) != 0) c |= 0x8;
    if (speed > 500.0f) c |= 0x10;
  }
  return c;
}

int MakeBreakUpPart(BreakUpPart* part, int channels, int style, int mask, float speed, bool player) {
  if ((channels & mask) == 0) return 0;
  *part = BreakUpPart{};
  part->channels = channels;
  part->visual = kBreakUpVisual;
  part->life = 300.0f;
  part->effectKind = 3;
  part->effectFlags = 0x80000021u;
  part->velocity[0] = part->velocity[1] = part->velocity[2] = 1.0f;
  const float angleA = platform::Rand() % 2 == 0 ? kAngle110 : kAngle40;
  if (const PartFlight* flight = FlightOf(channels)) SetFlight(part, *flight, style, speed, angleA);
  if (!player) part->effectFlags &= ~BreakUpPart::kCockpitPart;
  return 1;
}

int PickBreakUpParts(const BreakUpState& state, BreakUpPart parts[kMaxBreakUpParts], int* modelMask) {
  const int c = BreakUpClass(state.theta, state.phi, state.speed);
  const int startMask = *modelMask;
  for (const PartRow& row : kRows) {
    if (!row.matches(c)) continue;
    const int style = row.style >= 0 ? row.style : ((c & 0x1) != 0 ? kRollLeft : kRollRight);
    int count = 0;
    if (row.remainder != 0) {
      for (int i = 0; i < row.count; ++i) {
        count += MakeBreakUpPart(&parts[count], row.parts[i], style, startMask, state.speed, state.player);
      }
      count += MakeBreakUpPart(&parts[count], row.remainder, style, startMask, state.speed, state.player);
      *modelMask &= row.remainder;
      if (count > 0) return count;
    }
    return RandomSplit(state, style, startMask, parts, count, modelMask);
  }
  return 0;
}

uint32_t BreakUpCutFaces(int channels) {
  uint32_t faces = 0;
  const auto show = [&faces](int n) { faces |= 1u << n; };
  if ((channels & 16) != 0) {
    if ((channels & 32) == 0) {
      show(2);
    } else if ((channels & 64) == 0) {
      show(1);
    }
    if ((channels & 1) == 0) show(4);
    if ((channels & 2) == 0) show(3);
  } else if ((channels & 32) != 0) {
    if ((channels & 64) == 0) show(1);
    show(2);
  } else if ((channels & 64) != 0) {
    show(1);
  }
  return faces;
}

bool AircraftClass::BreakUp() {
  if ((acFlags & kF16Type) == 0) return false;
  const float ground = simhook::GroundLevel(static_cast<float>(XPos()), static_cast<float>(YPos()));
  if (ground - static_cast<float>(ZPos()) > kBreakUpHeight) return false;
  const float (*m)[3] = DmxRows();
  BreakUpState state;
  state.theta = std::asin(std::clamp(m[0][2], -1.0f, 1.0f));
  if (state.theta > kBreakUpSteepestDive) return false;
  state.phi = std::atan2(m[1][2], m[2][2]);
  state.speed = std::sqrt(XDelta() * XDelta() + YDelta() * YDelta() + ZDelta() * ZDelta());
  state.player = IsPlayerVehicle(this);
  BreakUpPart parts[kMaxBreakUpParts];
  int mask = kAllBreakUpChannels;
  const int count = ::PickBreakUpParts(state, parts, &mask);
  for (int i = 0; i < count; ++i) LaunchBreakUpPart(parts[i]);
  return count > 0;
}

int AircraftClass::PickBreakUpParts(BreakUpPart parts[kMaxBreakUpParts], int* modelMask) {
  const float (*m)[3] = DmxRows();
  BreakUpState state;
  state.theta = std::asin(std::clamp(m[0][2], -1.0f, 1.0f));
  state.phi = std::atan2(m[1][2], m[2][2]);
  state.speed = std::sqrt(XDelta() * XDelta() + YDelta() * YDelta() + ZDelta() * ZDelta());
  state.player = IsPlayerVehicle(this);
  return ::PickBreakUpParts(state, parts, modelMask);
}

int AircraftClass::MakeBreakUpPart(BreakUpPart* part, int channels, int style, int mask, float speed) {
  return ::MakeBreakUpPart(part, channels, style, mask, speed, IsPlayerVehicle(this));
}

// The part is a sim object of its own drawn with the break-up model, its channels on switch 0 and
// its cut faces on the switches after it; a breaking-part effect carries it off with the aircraft's
// velocity scaled by its factors, turning at its rates (roll, pitch, yaw) about the point the
// model's slot of its motion kind gives, to come to rest at its two angles (pitch, roll).
void AircraftClass::LaunchBreakUpPart(const BreakUpPart& part) {
  SimSfxRequest effect;
  effect.kind = part.effectKind;
  effect.flags = static_cast<int>(part.effectFlags);
  effect.x = static_cast<float>(XPos()), effect.y = static_cast<float>(YPos()), effect.z = static_cast<float>(ZPos());
  effect.dx = XDelta() * part.velocity[0], effect.dy = YDelta() * part.velocity[1], effect.dz = ZDelta() * part.velocity[2];
  effect.timeToLive = part.life;
  effect.scale = 1.0f;
  effect.moving = true;
  effect.form = SimSfxRequest::Form::tumblingPiece;
  SimSfxPiece& piece = effect.piece;
  piece.entityType = Type();
  piece.visual = part.visual;
  piece.yaw = Yaw(), piece.pitch = Pitch(), piece.roll = Roll();
  piece.rollRate = part.rates[0], piece.pitchRate = part.rates[1], piece.yawRate = part.rates[2];
  piece.channels = static_cast<uint32_t>(part.channels);
  piece.switchesOn = BreakUpCutFaces(part.channels);
  piece.pivotSlot = part.motionKind;
  piece.restPitch = part.angles[0], piece.restRoll = part.angles[1];
  simhook::AddSfx(effect);
}
