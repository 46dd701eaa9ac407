/*
 * Keeps one program-wide set of function pointers and passes the radar's requests through it, with
 * false as the fallback for both queries. Setting the hooks replaces the whole set, so to change
 * one, take the current copy, alter it and set it again.
 */
#include "sim/sensors/FireControlRadarHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {

// Registered at start-up, before any radar is made.
FireControlRadarHooks gHooks;

}  // namespace

void SetFireControlRadarHooks(const FireControlRadarHooks& hooks) { gHooks = hooks; }
FireControlRadarHooks CurrentFireControlRadarHooks() { return gHooks; }

namespace fcrhook {

void HudRadarSilent(bool silent) { CallHook(gHooks.hudRadarSilent, "HudClass radar-silent flag", silent); }
void HudAcmBits(uint32_t bits, bool on) { CallHook(gHooks.hudAcmBits, "HudClass radar cue bits", bits, on); }
bool AntennaElevation(float* value) {
  return CallHookOr(false, gHooks.antennaElevation, "throttle antenna elevation axis", value);
}
bool CursorSlewing() { return CallHookOr(false, gHooks.cursorSlewing, "cursor slew inputs"); }

}  // namespace fcrhook
