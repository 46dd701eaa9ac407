/*
 * Builds, updates and removes what a view entry shows on the map: an icon and, for battalions and
 * objectives, threat circles. MakeMapIcon picks the icon list by team and kind, lets the map add
 * the icon and records both in the entry. UpdateMapIcon then derives strength, image, labels and
 * visibility from the entity, and RemoveMapIcon takes icon and circles off again and clears the
 * entry. Changes are reported to the manager as kMapIconChanged or to the map as a dirty flag. The
 * entry holds plain pointers to icon and list, so it has to be cleared before they are destroyed.
 */
#include "ui/screens/map/MapIconContents.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/EntityKindTables.h"
#include "ui/toolkit/O_Output.h"
#include "vu/base/VuEntityType.h"
#include "vortlib/classtable/ClassData.h"

// While set, a flight's label carries the full information text of UpdateFlightLabel, and
// UpdateFlightIdentity leaves image and label alone so that the two do not overwrite each other.
bool gFlightSelectionBlocked = false;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kNauticalMilesPerFoot = 0.0001646f;
constexpr uint32_t kManualOrder = 0x10;  // a battalion under a player's order
constexpr uint32_t kManualNumberColour = 240, kNumberColour = 0xF0F0F0;
constexpr int kBaseBattalionImage = 2;
constexpr int32_t kLabelFont = 72;

int ViewingTeam(const C_UnitViewEntry& entry) {
  return entry.Manager() != nullptr ? entry.Manager()->ViewingTeam() : -1;
}

bool IsInactive(const CampBaseClass& entity) { return (entity.GetUnitFlags() & UnitFlag::inactive) != 0; }

CampaignTime FirstDeparture(const UnitClass& unit, bool* has) {
  const WayPointClass* first = unit.GetFirstUnitWP();
  *has = first != nullptr;
  return first != nullptr ? first->GetWPDepartureTime() : 0;
}


// A brigade is spotted when one of its elements is.
bool SpottedBy(CampBaseClass& entity, int team) {
  // The team has to be 0 or more, as the cast would turn -1 into 255.
  if (entity.IsSpottedBy(static_cast<uint8_t>(team))) return true;
  if (!entity.IsBrigade()) return false;
  UnitClass* brigade = entity.UnitObject();
  for (int i = 0; brigade != nullptr && i < brigade->GetElementCount(); ++i) {
    UnitClass* element = brigade->GetElement(i);
    if (element != nullptr && element->IsSpottedBy(static_cast<uint8_t>(team))) return true;
  }
  return false;
}

void SetHidden(MapIconEntry& icon, bool hidden) {
  icon.Flags = hidden ? (icon.Flags | kIconHidden) : (icon.Flags & ~kIconHidden);
}

void SetCirclesHidden(C_UnitViewEntry& entry, bool hidden) {
  if (!entry.hasCircles) return;
  for (CircleRecord* circle : entry.circles.circles) {
    if (circle != nullptr) circle->flags = hidden ? (circle->flags | kIconHidden) : (circle->flags & ~kIconHidden);
  }
}

// The battalion's manual-order mark and strength number (step 2).
void UpdateBattalionLabels(C_UnitViewEntry& entry, const UnitClass& unit, int strength, int32_t* imageIndex) {
  // Replaces the heading octant in imageIndex, so these battalions do not turn with their heading.
  // With g_bManualOrderIcons the low bit marks a manual order: an ImageSet of 2 becomes 3 under
  // one, and 3 goes back to 2 without. The caller has checked that Marker and Count exist.
  MapIconEntry& icon = *entry.icon;
  *imageIndex = g_bManualOrderIcons ? icon.ImageSet : kBaseBattalionImage;
  if ((unit.GetUnitFlags() & kManualOrder) != 0) {
    icon.Marker->SetText(entry.markText.Store("Man"));
    if (g_bManualOrderIcons) {
      icon.Count->SetFgColor(kManualNumberColour);
      *imageIndex |= 1;
    }
  } else {
    icon.Marker->SetText(entry.markText.Store(""));
    if (g_bManualOrderIcons && (*imageIndex & 1) != 0) {
      icon.Count->SetFgColor(kNumberColour);
      *imageIndex -= 1;
    }
  }
  char number[16];
  std::snprintf(number, sizeof number, "%1ld", static_cast<long>(strength));
  icon.Count->SetText(entry.numberText.Store(number));
}

// Identity of another team's flight (step 3): the class's image and type name, or "Bogey".
void UpdateFlightIdentity(C_UnitViewEntry& entry, FlightClass& flight) {
  MapIconEntry& icon = *entry.icon;
  const int team = ViewingTeam(entry);
  if (team >= 0 && flight.GetTeam() == team) return;
  const bool known = team < 0 || flight.IsIdentifiedBy(static_cast<uint8_t>(team));
  // kIconUnidentified is kept current even while selection is blocked, because UpdateVisibility
  // reads it. A flight identified later gets back the image that MakeMapIcon saved in iconImage.
  if (known) {
    icon.Flags &= ~kIconUnidentified;
    if (!gFlightSelectionBlocked) {
      icon.ImageID = entry.iconImage;
      if (icon.Label != nullptr) icon.Label->SetText(entry.labelText.Store(FlightTypeName(flight).c_str()));
    }
  } else {
    icon.Flags |= kIconUnidentified;
    if (!gFlightSelectionBlocked) {
      icon.ImageID = kBogeyImage;
      if (icon.Label != nullptr) icon.Label->SetText(entry.labelText.Store("Bogey"));
    }
  }
}

// The information label of a flight while selection is blocked (step 5).
void UpdateFlightLabel(C_UnitViewEntry& entry, FlightClass& flight) {
  MapIconEntry& icon = *entry.icon;
  if (icon.Label == nullptr) return;
  const int team = ViewingTeam(entry);
  std::string name;
  if (team >= 0 && flight.GetTeam() == team) {
    char buffer[80] = {};
    flight.GetName(buffer, sizeof buffer, 0);
    name = buffer;
  } else {
    const bool identified = g_nUnidentifiedInUI == 0 || TheCampaign.HasFlags(CampFlag::teEdit) || team < 0 ||
                            flight.IsIdentifiedBy(static_cast<uint8_t>(team));
    name = identified ? FlightTypeName(flight) : "Bogey";
  }
  const auto north = static_cast<float>(flight.XPos()), east = static_cast<float>(flight.YPos());
  const int bearing = TheCampaign.BearingToBullseye(north, east) + 180;
  // The casts cut off the fraction: 60000 feet give 9.876 and show as 9. Altitude is the negated
  // ZPos in thousands, so -25400 shows as 25.
  const int range = static_cast<int>(static_cast<float>(TheCampaign.RangeToBullseye(north, east)) * kNauticalMilesPerFoot);
  const int altitude = static_cast<int>(-flight.ZPos() / 1000.0);
  char text[256];
  if (g_bAWACSFuel) {
    std::snprintf(text, sizeof text, "%d*%s \n%03dx%d \nAlt %d \nSpd %d \nFuel %lu\nWP: %d", flight.CountVehicles(),
                  name.c_str(), bearing, range, altitude, flight.GetUnitSpeed(),
                  static_cast<unsigned long>(flight.GetFuelMargin(255)), flight.GetCurrentWaypointNum());
  } else {
    std::snprintf(text, sizeof text, "%d*%s \n%03dx%d \nAlt %d \nSpd %d", flight.CountVehicles(), name.c_str(),
                  bearing, range, altitude, flight.GetUnitSpeed());
  }
  const char* old = icon.Label->GetText();
  // An unchanged text ends the update here, so a flight whose figures stand still causes no
  // refresh of the icon's owner.
  if (old != nullptr && std::strcmp(old, text) == 0) return;
  icon.Label->SetFont(kLabelFont);
  icon.Label->SetWordWrapWidth(200);
  icon.Label->SetText(entry.labelText.Store(text));
  if (icon.Owner != nullptr) icon.Owner->Refresh();
}

// Visibility of units (step 9) and the last rules (step 10).
void UpdateVisibility(C_UnitViewEntry& entry, CampBaseClass& entity) {
  MapIconEntry& icon = *entry.icon;
  if (entity.IsUnit()) {
    const int team = ViewingTeam(entry);
    bool visible = true;
    if (g_bHideEnemyWP && team >= 0) visible = entity.GetTeam() == team || SpottedBy(entity, team);
    // The old state has to be read before SetHidden overwrites it; the map is marked dirty when it
    // differs from the new one and the entry has circles.
    const bool was = (icon.Flags & kIconHidden) == 0;
    if (was != visible && entry.hasCircles && gMapMgr != nullptr) gMapMgr->SetDirty(C_Map::kDirtyRefresh);
    SetHidden(icon, !visible);
    SetCirclesHidden(entry, !visible);
  }
  // These two rules come last and can hide but not show, so they overrule a unit found visible
  // above.
  if (IsInactive(entity)) SetHidden(icon, true);
  if (g_nUnidentifiedInUI != 0 && !gMapIdentifySwitch && (icon.Flags & kIconUnidentified) != 0) SetHidden(icon, true);
}

}  // namespace

std::string FlightTypeName(const UnitClass& unit) {
  const VehicleClassData* vehicle = GetVehicleData(unit.GetSlotVehicleType(0));
  return vehicle != nullptr && vehicle->Name()[0] != '\0' ? vehicle->Name() : "<unk>";
}

int32_t KindIconImage(const CampBaseClass& entity) {
  if (entity.IsFlight()) return kFlightIconImage;
  if (entity.IsSquadron()) return kSquadronIconImage;
  if (entity.IsPackage()) return kPackageIconImage;
  if (entity.IsBattalion()) return kBattalionIconImage;
  if (entity.IsBrigade()) return kBrigadeIconImage;
  if (entity.IsTaskForce()) return kTaskForceIconImage;
  return kObjectiveIconImage;
}

// Single precision as the octant rule is written; a heading never normalised (below -382.5
// degrees) would give a negative index, so it is brought into 0..360 degrees first.
int HeadingOctant(float radians) {
  float degrees = radians * kDegreesPerRadian;
  if (degrees < 0.0f || degrees >= 360.0f) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
  }
  // 382.5 is 360 plus half an octant, which centres octant 0 on 0 degrees: 350 gives 732.5 / 45 =
  // 16.3, cut to 16, and 16 % 8 = 0. Exactly 22.5 gives 9 and so octant 1.
  return static_cast<int>((degrees + 382.5f) / 45.0f) % 8;
}

int UnitStrengthPercent(int vehicles, int fullStrength) {
  // Guards the division: 3 vehicles against a full strength of 0 give 300, capped to 100. Integer
  // division cuts, so 7 of 24 is 29.
  const int full = fullStrength < 1 ? 1 : fullStrength;
  const int strength = vehicles * 100 / full;
  return strength > 100 ? 100 : strength;
}

// Null makes MakeMapIcon give up. It is returned without a map, for a team index outside kTeams,
// for a list group that does not exist and for a kind without an index. Indexes are tested before
// use, so a negative one does not reach an array.
C_MapIcon* MapIconListFor(CampBaseClass& entity) {
  if (gMapMgr == nullptr) return nullptr;
  const int team = C_Map::IconTeamIndex(entity.GetTeam());
  if (team < 0 || team >= C_Map::kTeams) return nullptr;
  const C_Map::Team& lists = gMapMgr->GetTeam(team);
  if (entity.IsFlight()) {
    const int kind = C_Map::FlightKindIndex(C_Map::FlightKindOfSubType(entity.ClassByte(VU_STYPE)));
    return lists.flights != nullptr && kind >= 0 ? lists.flights->lists[static_cast<size_t>(kind)].get() : nullptr;
  }
  if (entity.IsBattalion() || entity.IsBrigade()) {
    const uint32_t group = GetUnitIconGroup(&entity);
    // One group value gives both indexes. For a brigade's 0x2000004 the low four bits give 4 for
    // the kind, while the high bits tell it from a battalion's 0x1000004 for the level.
    const int kind = C_Map::GroundKindIndex(group & 0xF), level = C_Map::GroundLevelIndex(group);
    return lists.ground != nullptr && kind >= 0 && level >= 0
               ? lists.ground->lists[static_cast<size_t>(kind)][static_cast<size_t>(level)].get()
               : nullptr;
  }
  if (entity.IsTaskForce()) {
    const int kind = C_Map::TaskForceIndex(GetUnitIconGroup(&entity) & 0xF);
    return lists.taskForces != nullptr && kind >= 0 ? lists.taskForces->lists[static_cast<size_t>(kind)].get()
                                                    : nullptr;
  }
  // Squadrons and packages arrive here too; their flags 2048 and 4096 come from the air rows of
  // the objective table.
  const int index = C_Map::ObjectiveIndex(GetEntityGroupFlag(&entity));
  return lists.objectives != nullptr && index >= 0 ? lists.objectives->lists[static_cast<size_t>(index)].get()
                                                   : nullptr;
}

namespace {

// The map's adder of the entity's kind; other entities get a plain named icon in the list.
MapIconEntry* AddIconOf(CampBaseClass& entity, int viewingTeam, C_MapIcon& list) {
  if (UnitClass* unit = entity.UnitObject(); unit != nullptr) {
    if (unit->IsFlight()) return gMapMgr->AddFlight(unit, viewingTeam);
    if (unit->IsSquadron()) return gMapMgr->AddSquadron(unit);
    if (unit->IsPackage()) return gMapMgr->AddPackage(unit);
    if (unit->IsBattalion() || unit->IsBrigade() || unit->IsTaskForce()) return gMapMgr->AddGroundUnit(unit);
  }
  // An objective whose adder gives null goes on to the plain icon below, whereas the unit kinds
  // above return their adder's null.
  if (entity.IsObjective()) {
    if (MapIconEntry* icon = gMapMgr->AddObjective(&entity)) return icon;
  }
  char name[80] = {};
  entity.GetName(name, sizeof name, 0);
  // The vertical axis runs opposite to XPos: with a map height of 1000, an XPos of 300 lands at
  // 700. UpdateMapIcon has to convert the same way, or the icon would jump at its first update.
  return gMapMgr->AddIcon(&list, entity.GetCampID(), static_cast<int16_t>(entity.ClassByte(VU_STYPE)),
                          KindIconImage(entity), static_cast<float>(entity.YPos()),
                          gMapMgr->MapHeightFeet() - static_cast<float>(entity.XPos()), 0, name);
}

}  // namespace

// Expects an entry without an icon, because an earlier pointer would be overwritten and its icon
// not removed here. When the list or the new icon is missing, the entry stays as it was.
void MakeMapIcon(C_UnitViewEntry& entry, CampBaseClass& entity) {
  C_MapIcon* list = MapIconListFor(entity);
  if (list == nullptr || gMapMgr == nullptr) return;
  const bool battalion = entity.IsBattalion();
  MapIconEntry* icon = AddIconOf(entity, ViewingTeam(entry), *list);
  if (icon == nullptr) return;
  const int32_t image = icon->ImageID;
  if (entry.Manager() != nullptr) entry.Manager()->SetRefreshFlags(C_UnitViewManager::kMapIconChanged);
  entry.iconList = list;
  entry.icon = icon;
  entry.iconImage = image;
  if (TheCampaign.HasFlags(CampFlag::teEdit)) icon->Flags |= kIconDraggable;
  if (battalion || entity.IsObjective()) {
    entry.circles = gMapMgr->AddThreatCircles(&entity, ViewingTeam(entry));
    entry.hasCircles = true;
  }
  if (UnitClass* unit = entity.UnitObject(); unit != nullptr && unit->IsFlight()) {
    bool has = false;
    const CampaignTime departure = FirstDeparture(*unit, &has);
    // A flight without waypoints or before its first departure starts undrawn; with a departure of
    // 1000, UpdateMapIcon can draw it from 1000 on.
    if (!has || GetCampaignTime() < departure) icon->Flags &= ~kIconDrawn;
  }
}

void MakeDivisionIcon(C_UnitViewEntry& entry, DivisionClass& division) {
  if (gMapMgr == nullptr) return;
  MapIconEntry* icon = gMapMgr->AddDivision(&division);
  if (icon == nullptr) return;
  // Shown once the division's update finds the viewing team sees one of its units.
  icon->Flags |= kIconHidden;
  // Divisions have no list look-up, so the list comes from the icon itself; RemoveMapIcon needs
  // it.
  entry.iconList = icon->Owner;
  entry.icon = icon;
  entry.iconImage = icon->ImageID;
}

void UpdateMapIcon(C_UnitViewEntry& entry, CampBaseClass& entity) {
  if (entry.icon == nullptr || entry.iconList == nullptr) return;
  MapIconEntry& icon = *entry.icon;
  UnitClass* unit = entity.UnitObject();
  int strength = 0;
  int32_t imageIndex = HeadingOctant(entity.Yaw());
  if (unit != nullptr) {
    strength = UnitStrengthPercent(unit->CountVehicles(), unit->CountFullStrength());
    const int team = ViewingTeam(entry);
    if (entity.IsBattalion() && entity.GetTeam() == team && icon.Marker != nullptr && icon.Count != nullptr) {
      UpdateBattalionLabels(entry, *unit, strength, &imageIndex);
    }
    if (auto* asFlight = dynamic_cast<FlightClass*>(unit); asFlight != nullptr) {
      FlightClass& flight = *asFlight;
      if (flight.IsDead()) {
        // A dead flight loses the drawn flag, and the IsDead test further down keeps the departure
        // rule from setting it again.
        icon.Flags &= ~kIconDrawn;
      } else if (g_nUnidentifiedInUI != 0) {
        UpdateFlightIdentity(entry, flight);
      }
      if (gFlightSelectionBlocked) UpdateFlightLabel(entry, flight);
      bool has = false;
      const CampaignTime departure = FirstDeparture(flight, &has);
      if ((icon.Flags & kIconDrawn) == 0 && !flight.IsDead() && has && GetCampaignTime() >= departure) {
        icon.Flags |= kIconDrawn;
      }
    }
  } else if (entity.IsObjective()) {
    strength = entity.GetObjectiveStatus() > 100 ? 100 : entity.GetObjectiveStatus();
  }
  const float mapHeight = gMapMgr != nullptr ? gMapMgr->MapHeightFeet() : 0.0f;
  // MoveIcon runs with or without a manager, being the first operand; its non-zero result asks for
  // a redraw.
  if (entry.iconList->MoveIcon(&icon, static_cast<float>(entity.YPos()), mapHeight - static_cast<float>(entity.XPos()),
                               strength, imageIndex) != 0 &&
      entry.Manager() != nullptr) {
    entry.Manager()->SetRefreshFlags(C_UnitViewManager::kMapIconChanged);
  }
  // Has to come before UpdateVisibility, so that the hidden flag is set on the circles the entry
  // holds after this update.
  if (entry.hasCircles && gMapMgr != nullptr) gMapMgr->UpdateThreatCircles(&entity, ViewingTeam(entry), &entry.circles);
  UpdateVisibility(entry, entity);
}

void RemoveMapIcon(C_UnitViewEntry& entry) {
  if (entry.icon != nullptr && entry.iconList != nullptr) {
    // The ID is read before the icon is removed. Both pointers are then cleared, so a second call
    // finds no icon to remove and UpdateMapIcon returns at once.
    entry.iconList->RemoveIcon(entry.icon->ID);
    if (entry.Manager() != nullptr) entry.Manager()->SetRefreshFlags(C_UnitViewManager::kMapIconChanged);
  }
  entry.icon = nullptr;
  entry.iconList = nullptr;
  if (entry.hasCircles) {
    // The reference lets the loop clear the entry's own slot; a circle without an owner is just
    // forgotten.
    for (CircleRecord*& circle : entry.circles.circles) {
      if (circle != nullptr && circle->owner != nullptr) circle->owner->RemoveCircle(circle->id);
      circle = nullptr;
    }
  }
  entry.hasCircles = false;
}
