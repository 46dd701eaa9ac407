// The teams' flags and colours: the two tables, which entries the teams use, stepping the current
// team's flag and colour, and the map's images of a team's colour.
#include <array>

#include "campaign/teams/Team.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"

namespace {

using namespace tactical;

// Indexed by flag number, each row in the field order of FlagPictures: state0, state1, small,
// choice.
constexpr std::array<FlagPictures, kTeamSlots> kFlags = {{
    {52024, 52023, 52022, 52033},
    {52006, 52000, 52046, 52012},
    {52010, 52004, 52050, 52013},
    {52011, 52005, 52051, 52014},
    {52009, 52003, 52049, 52015},
    {52008, 52002, 52048, 52016},
    {52007, 52001, 52047, 52017},
    {52037, 52032, 52038, 52018},
}};

// A record derived from the teams, not a source of truth: FillTeamButtons clears it and marks it
// afresh from the active teams, so a mark made elsewhere lasts only until the next refill.
struct Use {
  std::array<bool, kTeamSlots> flags{};
  std::array<bool, kTeamSlots> colours{};
};

// The single table behind all the flag and colour functions, created on the first call.
Use& InUse() {
  static Use use;
  return use;
}

bool InRange(int n) { return n >= 0 && n < kTeamSlots; }

TeamClass* CurrentTeamObject() { return GetTeamObject(TacticalScreens().currentTeam); }

// 1..7 stepping by `step` from `from`, wrapping within 1..7, the first not in use; `from` itself
// comes last. 0 when none is free.
int FreeColourFrom(int from, int step) {
  int c = from;
  // Seven tries visit each colour of 1..7 once. From 6 stepping up with 7 and 1 taken, it tries 7,
  // wraps to 1 and returns 2. From 0 stepping down it starts at 7.
  for (int tries = 0; tries < kTeamSlots - 1; ++tries) {
    c += step;
    if (c < 1) c = kTeamSlots - 1;
    if (c > kTeamSlots - 1) c = 1;
    if (!ColourInUse(c)) return c;
  }
  return 0;
}

void AfterFlagChange() {
  FillTeamEditor(TacticalScreens().currentTeam);
  FillTeamButtons();
  SetEditorTeamFlags();
}

void StepColour(int step) {
  TeamClass* team = CurrentTeamObject();
  if (team == nullptr) return;
  // A reference into the team's data, so assigning to it changes the team itself.
  uint8_t& colour = team->Data().colour;
  // The team's own colour is released first, so that the search can come back to it when the other
  // six are taken. A result of 0 leaves the colour as it was, and it is marked again below.
  MarkColour(colour, false);
  if (const int next = FreeColourFrom(colour, step); next != 0) colour = static_cast<uint8_t>(next);
  MarkColour(colour, true);
  SetTeamMapColours(TacticalScreens().currentTeam);
  RefreshOwnershipImages();
  FillTeamEditor(TacticalScreens().currentTeam);
  FillTeamButtons();
}

}  // namespace

namespace tactical {

// A number outside 0..7 gives a set of four zero picture ids instead of reading past the table.
FlagPictures FlagPicturesOf(int flag) { return InRange(flag) ? kFlags[static_cast<size_t>(flag)] : FlagPictures{}; }
uint32_t ColourOfNumber(int colour) { return TeamColourOf(colour); }
bool FlagInUse(int flag) { return InRange(flag) && InUse().flags[static_cast<size_t>(flag)]; }
bool ColourInUse(int colour) { return InRange(colour) && InUse().colours[static_cast<size_t>(colour)]; }
// Numbers outside the table are ignored, so a flag byte from a team's data can be passed without a
// check.
void MarkFlag(int flag, bool used) {
  if (InRange(flag)) InUse().flags[static_cast<size_t>(flag)] = used;
}
void MarkColour(int colour, bool used) {
  if (InRange(colour)) InUse().colours[static_cast<size_t>(colour)] = used;
}
int FirstFreeColour() {
  for (int c = 1; c < kTeamSlots; ++c) {
    if (!ColourInUse(c)) return c;
  }
  return 0;
}

}  // namespace tactical

void ResetFlagAndColourUse() { InUse() = Use{}; }

// Flag 0 is not tested: it is the answer when 1..7 are all taken, even if some team already has
// it.
int FirstFreeFlag() {
  for (int f = 1; f < kTeamSlots; ++f) {
    if (!FlagInUse(f)) return f;
  }
  return 0;
}

void FlagPrevCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  TeamClass* team = CurrentTeamObject();
  if (team == nullptr) return;
  uint8_t& flag = team->Data().flag;
  const int old = flag;
  // Flag 0 is the one left when every other is taken, in use or not.
  int chosen = 0;
  // Searches downwards only, without wrapping. Flag 4 with 3 taken becomes 2; flag 1 leaves
  // nothing to try and becomes 0; from 0 the search starts again at 7.
  for (int f = old > 0 ? old - 1 : kTeamSlots - 1; f >= 1; --f) {
    if (!FlagInUse(f)) {
      chosen = f;
      break;
    }
  }
  flag = static_cast<uint8_t>(chosen);
  MarkFlag(chosen, true);
  // When the search ends on the flag the team already had, releasing it would wipe the mark just
  // made.
  if (old != chosen) MarkFlag(old, false);
  AfterFlagChange();
}

void FlagNextCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  TeamClass* team = CurrentTeamObject();
  if (team == nullptr) return;
  uint8_t& flag = team->Data().flag;
  // Released before the search so that the eighth step, which arrives back at the starting flag,
  // finds it free.
  MarkFlag(flag, false);
  int f = flag;
  for (int tries = 0; tries < kTeamSlots; ++tries) {
    // Here flag 0 is an ordinary stop: from 6 with 7 taken, the next candidate is 0, and it is
    // accepted only if unused.
    f = (f + 1) % kTeamSlots;
    if (!FlagInUse(f)) break;
  }
  flag = static_cast<uint8_t>(f);
  MarkFlag(f, true);
  AfterFlagChange();
}

void ColourPrevCB(int32_t, int16_t event, C_Base*) {
  if (event == kRelease) StepColour(-1);
}

void ColourNextCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  StepColour(1);
  RefreshEditorColourBoxes();
}

void SetTeamMapColours(int team) {
  C_Map* map = CampaignMap();
  if (map == nullptr || team < 0 || team >= kTeamSlots) return;
  const TeamClass* object = GetTeamObject(team);
  // A slot without a team gets the images of colour 0, which is how DeleteTeamCB resets the map
  // for a removed team.
  const int colour = object != nullptr ? object->Data().colour : 0;
  const TeamIconSet& images = TeamIconImages(colour);
  for (int kind = 0; kind < kTeamSlots; ++kind) {
    // Flights get one image per kind, repeated in all four places of the set; ground units, task
    // forces and objectives share the set of the first four images.
    map->SetTeamFlightImages(team, kind, {images[kind], images[kind], images[kind], images[kind]});
  }
  const C_Map::ImageSet first{images[0], images[1], images[2], images[3]};
  map->SetTeamGroundImages(team, first);
  map->SetTeamTaskForceImages(team, first);
  map->SetTeamObjectiveImages(team, first);
  // Comes last, once all the image sets for the team are in place.
  map->ApplyTeamIcons(team);
}
