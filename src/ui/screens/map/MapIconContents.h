#pragma once
// What a view entry's map icon shows and when it is drawn: strength, the manual-order mark of
// battalions, the identity of other teams' flights ("Bogey" until spotted), the flight's
// information label, the eight-way heading and the visibility by spotting. The unit view manager
// (C_UnitViewManager.h) decides when an entity gets or loses its icon; these make, update and
// remove it. Menu thread, under the manager's locks.
#include <cstdint>
#include <string>

class C_MapIcon;
class C_UnitViewEntry;
class CampBaseClass;
class DivisionClass;
class UnitClass;
struct MapIconEntry;

// Icon entry flags.
inline constexpr uint32_t kIconDrawn = 0x800, kIconDraggable = 0x1000, kIconHidden = 0x2000,
                          kIconUnidentified = 0x8000;
// The image of a flight whose identity the viewing team does not know.
inline constexpr int32_t kBogeyImage = 10126;
// The icon images by kind (the class data carries no icon of its own yet).
inline constexpr int32_t kFlightIconImage = 10100, kSquadronIconImage = 10101, kPackageIconImage = 10102,
                         kBattalionIconImage = 10103, kBrigadeIconImage = 10104, kTaskForceIconImage = 10105,
                         kObjectiveIconImage = 10106, kDivisionIconImage = 10107;

// Set when the screens start in a mode that allows no flight selection (the game's kind value 12
// in the campaign, toggle 40133 in a tactical engagement): flights are not selected, and their
// icons keep their images and carry the information label instead.
extern bool gFlightSelectionBlocked;

// The heading octant 0..7 of a heading in radians (any value: normalised to 0..360 degrees).
int HeadingOctant(float radians);
// A unit's strength in percent: vehicles x 100 / full strength (at least 1), at most 100.
int UnitStrengthPercent(int vehicles, int fullStrength);

// The name of a flight's aircraft type (its first vehicle slot's), "<unk>" without class data.
std::string FlightTypeName(const UnitClass& unit);
// The icon image of the entity's kind.
int32_t KindIconImage(const CampBaseClass& entity);

// The icon list an entity's icon goes to on the map (gMapMgr), null when it has none.
C_MapIcon* MapIconListFor(CampBaseClass& entity);
void MakeMapIcon(C_UnitViewEntry& entry, CampBaseClass& entity);
void MakeDivisionIcon(C_UnitViewEntry& entry, DivisionClass& division);
void UpdateMapIcon(C_UnitViewEntry& entry, CampBaseClass& entity);
void RemoveMapIcon(C_UnitViewEntry& entry);
