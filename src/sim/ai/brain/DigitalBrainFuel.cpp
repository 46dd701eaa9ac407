// The flight's fuel-state calls: joker, bingo, fumes and flame-out, each once, in that order.
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

constexpr uint32_t kWMJokerFuel = 51, kWMBingoFuel = 52, kWMFumes = 53, kWMFlameout = 54;

}  // namespace

void DigitalBrain::FuelStateCheck() {
  if (self->OnGround() || airframe == nullptr) return;
  const float fuel = airframe->fuel;
  struct Level {
    uint32_t bit;
    float below;
    uint32_t command;
  };
  const Level levels[] = {{kJoker, airframe->GetJokerFuel(), kWMJokerFuel},
                          {kBingo, airframe->GetBingoFuel(), kWMBingoFuel},
                          {kFumes, airframe->GetFumesFuel(), kWMFumes},
                          {kFlameoutCalled, 0.0f, kWMFlameout}};
  // One level per check: the first not yet called.
  for (const Level& level : levels) {
    if ((atcFlags & level.bit) != 0) continue;
    const bool reached = level.bit == kFlameoutCalled ? fuel <= 0.0f : fuel < level.below;
    if (!reached) return;
    atcFlags |= level.bit;
    SendCommand(WingmanExtent::allButSender, level.command, VU_ID{});
    return;
  }
}
