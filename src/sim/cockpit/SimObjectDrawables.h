#pragma once
// The drawables of sim objects: which drawable each kind of object gets, and its label.
#include <cstdint>
#include <string>

class DrawableObject;
class SimBaseClass;
class SimDrawable;
class SimFeatureClass;
class VortanEntity;
struct ClassTableEntry;

namespace simdrawables {

constexpr int kDestroyed = 3;
// The states of a feature's neighbours; a neighbour that does not exist counts as not destroyed.
constexpr int kNoNeighbour = -1;

// The entry's model for a damage state (its low 3 bits); -1 for a missing entry.
int VisualIdFor(const ClassTableEntry* entry, int32_t state);
// Which of the entry's eight visual ids a feature shows: with the previous neighbour looked at
// (flag 0x4) and destroyed, id 4, or id 6 when the next one (flag 0x8) is looked at and destroyed
// too; with only the next one destroyed, id 5; otherwise (and always for a destroyed feature) the
// id of its own damage state.
int FeatureVisualSlot(int ownState, uint32_t neighbourFlags, int previousState, int nextState);
// The ShowDebugLabels bit that adds the aircraft type and number to flight labels, and shows
// the other teams' callsigns.
constexpr uint32_t kDebugCallsignLabels = 0x20000000;
// The label of an object: a feature's class name; a vehicle's class name, or for a flight of the
// player unit's team its callsign and number ("%s%d"), with the debug bit also the type for every
// team. Empty while it explodes.
std::string LabelText(const SimBaseClass* object, const VortanEntity* playerUnit, uint32_t debugLabels);
// The bridge or feature group a lead feature holds for its objective's features, else null.
DrawableObject* FeatureContainer(const SimFeatureClass* lead);
// Whether the feature is drawn by its lead's container (the object detail leaves it there).
bool HeldByContainer(const SimFeatureClass* feature);
// A lead's released container leaves the display lists and is deleted (on the SimLoop thread's
// next frame when released elsewhere).
void RemoveFeatureContainer(SimDrawable* held);
// The colour of the object's team, red without a team.
uint32_t LabelColour(const SimBaseClass* object);

}  // namespace simdrawables

// Builds or replaces the object's drawable and labels it (an old drawable leaves the display
// lists and is deleted).
void CreateDrawableForObject(SimBaseClass* object, float scale);
// Hands the object's label and colour to its drawable; a player's aircraft is labelled with the
// player's session name.
void SetLabel(SimBaseClass* object);
