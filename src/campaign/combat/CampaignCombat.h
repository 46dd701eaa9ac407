#pragma once
// The campaign's side of combat: what the combat messages (vortlib/messages/CombatMessages.h) do
// to campaign entities, and how campaign units fire at sim objects.
//
// - A campaign entity hit by a damage message takes it as a one-shot engagement of the shooter's
//   unit (DamageByMessage), applied with the entity's own damage routine and a bonus of 200.
// - A death: a unit forgets its dead vehicle and recounts its losses, and the kill is scored
//   (ScoreKill): the killer's squadron credits its pilot, the dead pilot's status is set, the
//   evaluation hears of kill and loss.
// - A campaign engagement (CampWeaponFireMsg) against a deaggregated target becomes sim fire when
//   the shooter is here (CampaignShootAtSim); against an aggregated one it is applied with the
//   target's damage routine, with radio calls, effects near the player and news events
//   (ApplyCampaignWeaponFire).
// - Sim fire: a gun shell is a hit or a miss by the blast radius (CampaignFireAtSim, with
//   BuildCampaignDamage), a missile is launched through the sim (CampaignLaunchMissile).
//
// All of it runs where the messages are processed (sim loop and campaign thread), on entities the
// caller found; the units' own damage routines come with the units' damage rules.
#include <cstdint>
#include <memory>

#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class CampWeaponFireMsg;
class DamageMsg;
class DeathMsg;
class FlightClass;
class UnitClass;
class VortanEntity;
class VuEntity;

// The flight's aircraft that engages a target: its first present aircraft; 255 for none.
uint8_t FacingPilotSlot(const FlightClass* flight);

// Damage message about a campaign entity.
void DamageByMessage(CampBaseClass* damaged, const DamageMsg& message);
// A damage message about a sim target hit by a campaign unit, to the local session with loopback:
// a direct hit below 400 square feet keeps the cause and the weapon's strength, anything farther is
// proximity damage scaled by (r^2 - d^2) / r^2 of the blast radius r (none without a radius).
std::unique_ptr<DamageMsg> BuildCampaignDamage(UnitClass* shooter, VortanEntity* target, float distanceSquared,
                                               uint32_t cause, int weaponClass);

// The campaign's steps of a death message.
void DeathByMessage(const DeathMsg& message, VortanEntity* dead, VortanEntity* deadCampaign, VortanEntity* killer,
                    VortanEntity* killerCampaign);
// The kill categories: a flight, a battalion, an objective, a task force, a player's vehicle.
namespace KillCategory {
enum : int { none = -1, flight = 0, battalion = 1, objective = 2, taskForce = 3, player = 5 };
}
int GetKillCategory(const VortanEntity* dead, const CampBaseClass* deadCampaign);
// Nothing without both campaign objects; death may be null.
void ScoreKill(const DeathMsg* death, VortanEntity* killer, CampBaseClass* killerCampaign, VortanEntity* dead,
               CampBaseClass* deadCampaign);
// The status of a squadron pilot by a flight's pilot slot (pilot numbers below 48 only).
void SetFlightPilotStatus(FlightClass* flight, int slot, int status);

// A vehicle of a campaign unit destroyed by an engagement (UnitDamage.h): the shooting flight's
// pilot is credited, and with a death record the evaluation hears of it, naming the pilot index and
// the vehicle's class.
struct CampaignHit;
void ScoreCampaignHit(const CampaignHit& hit);

// A campaign engagement's work once target and shooter are known (CampWeaponFireMsg::Process).
int ApplyCampaignWeaponFire(CampWeaponFireMsg& message, CampBaseClass* target, UnitClass* shooter);

// The news of an engagement (a campaign event of the shooter's team): the event's text number, the
// target's cell, the parties and their countries, and who is shown (a negative vehicle class index)
// or hidden (kHiddenParty).
struct CombatNews {
  static constexpr int16_t kHiddenParty = CampEventText::kHiddenItem;
  int textId = 0;
  int team = 0;
  int16_t x = 0, y = 0;
  VU_ID shooter, target;
  int shooterCountry = 0, targetCountry = 0;
  int16_t shooterShown = 0, targetShown = 0;
};
CombatNews BuildCombatNews(UnitClass* shooter, CampBaseClass* target);
// 1800 to 1807 by the shooter's domain and class type and the target's kind.
int CombatNewsText(int shooterDomain, int shooterClassType, bool objectiveTarget, bool airTarget);

// Sim fire.
void CampaignShootAtSim(UnitClass* shooter, CampBaseClass* target, const int16_t* weapons, const uint8_t* shots,
                        uint8_t vehicleSlot);
VortanEntity* PickSimComponent(CampBaseClass* entity, uint8_t vehicleSlot);
void CampaignFireAtSim(UnitClass* shooter, VortanEntity* target, int weapon);
void CampaignLaunchMissile(UnitClass* shooter, VortanEntity* target, int weapon);
// The direction a campaign missile leaves in: the azimuth of the horizontal offset, the elevation
// of the vertical offset over the horizontal distance (straight up for a target overhead), at
// least 45 degrees from the ground.
void LaunchDirection(const VuEntity* shooter, const VuEntity* target, bool fromGround, float* azimuth,
                     float* elevation);
void CampaignCombatEffect(UnitClass* shooter, CampBaseClass* target, int weapon, int shots);

// The campaign's table of message hooks (MessageHooks.h). Start-up calls this once.
void RegisterCampaignCombatHooks();
