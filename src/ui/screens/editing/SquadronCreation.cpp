/*
 * Records the squadron window's choices in the state behind Editing() and builds a squadron from
 * them. The list callbacks act on a select event while the window exists, and the close callback
 * hides the window's group. CreateSquadronAt takes the airbase and unit type as arguments but
 * reads the pilots' skill from that shared state, so the skill has to be set before the call.
 */
#include "ui/screens/editing/SquadronCreation.h"

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "vu/core/VuDatabase.h"

namespace editing {

namespace {

constexpr int16_t kSelect = 58, kLeftUp = 82;
constexpr int kAirbaseType = 1;

bool SquadronWindowOpen() { return gMainHandler != nullptr && gMainHandler->FindWindow(kSquadronWindow) != nullptr; }

int32_t ListValue(C_Base* control) {
  const auto* list = dynamic_cast<C_ListBox*>(control);
  return list != nullptr ? list->GetValue() : 0;
}

// The team's air skill while the new squadron's pilots are drawn.
class AirSkillForPilots {
 public:
  // Keeps the old skill before overwriting it, so the destructor can put it back. Without a team
  // object both steps do nothing.
  AirSkillForPilots(int team, int skill) : team_(GetTeamObject(team)) {
    if (team_ == nullptr) return;
    saved_ = team_->Data().skill[0];
    team_->Data().skill[0] = static_cast<uint8_t>(skill);
  }
  ~AirSkillForPilots() {
    if (team_ != nullptr) team_->Data().skill[0] = saved_;
  }
  // A copy would write the saved skill back a second time, so copying is ruled out.
  AirSkillForPilots(const AirSkillForPilots&) = delete;
  AirSkillForPilots& operator=(const AirSkillForPilots&) = delete;

 private:
  TeamClass* team_;
  uint8_t saved_ = 0;
};

}  // namespace

// Objectives of type 1 to 3 (airbases, airstrips, heliports) base squadrons; of the units only a
// carrier's task force does.
bool CanBaseSquadrons(const CampBaseClass& entity) {
  if (entity.IsObjective()) return entity.GetClassType() >= 1 && entity.GetClassType() <= 3;
  return entity.IsUnit() && entity.GetClassType() == 1;
}

// Integer division groups skills by tens: 80 gives (80 - 60) / 10 + 1 = 3, and so does 85.
// AirSkillOfLevel(3) gives back 80, so only multiples of ten survive the round trip.
int SkillLevelOfAirSkill(int airSkill) { return (airSkill - 60) / 10 + 1; }
int AirSkillOfLevel(int level) { return level * 10 + 50; }

void AircraftTypeChoiceCB(int32_t, int16_t event, C_Base* control) {
  if (event != kSelect || !SquadronWindowOpen()) return;
  Editing().aircraftType = ListValue(control);
}

void AirbaseChoiceCB(int32_t, int16_t event, C_Base* control) {
  if (event != kSelect || !SquadronWindowOpen()) return;
  CampBaseClass* entity = FindCampEntityByCampId(static_cast<uint16_t>(ListValue(control)));
  if (entity == nullptr || !entity->IsObjective() || entity->GetClassType() != kAirbaseType) return;
  Editing().airbase = entity->Id();
  Editing().airbaseCampId = entity->GetCampID();
}

void CloseSquadronWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp || gMainHandler == nullptr) return;
  gMainHandler->HideGroup(kSquadronWindowGroup);
}

SquadronClass* CreateSquadronAt(VU_ID airbaseId, int unitType) {
  CampBaseClass* airbase = FindCampEntityById(airbaseId);
  if (airbase == nullptr || !CanBaseSquadrons(*airbase)) return nullptr;
  // The choice is remembered before the squadron is made, so it stays changed even when
  // NewSquadron returns null.
  Editing().airbase = airbase->Id();
  Editing().airbaseCampId = airbase->GetCampID();
  SquadronClass* squadron = NewSquadron(static_cast<uint16_t>(unitType));
  if (squadron == nullptr) return nullptr;
  squadron->SetOwner(airbase->GetOwner());
  squadron->SetUnitAirbase(airbase->Id());
  squadron->InitRoster();
  GridIndex x = 0, y = 0;
  airbase->GetLocation(&x, &y);
  squadron->SetGridLocation(x, y);
  {
    // InitPilots must run inside this block: the team's own skill returns at the closing brace,
    // before the squadron enters the database.
    const AirSkillForPilots skill(airbase->GetOwner(), AirSkillOfLevel(Editing().skill));
    squadron->InitPilots();
  }
  // Inserted last, when owner, base, roster, location and pilots are already set.
  vuDatabase->Insert(squadron);
  return squadron;
}

}  // namespace editing
