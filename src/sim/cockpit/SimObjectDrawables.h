#pragma once
// The drawables of sim objects: which drawable each kind of object gets, and its label.
#include <cstdint>

class SimBaseClass;
struct ClassTableEntry;

namespace simdrawables {

constexpr int kDestroyed = 3;
// The states of a feature's neighbours; a neighbour that does not exist counts as not destroyed.
constexpr int kNoNeighbour = -1;

// The entry's model for a damage state (its low 3 bits); -1 for a missing entry.
int VisualIdFor(const ClassTableEntry* entry, int32_t state);
// A feature's model after its neighbours: with the previous one looked at (flag 0x4) and
// destroyed, 4, or 6 when the next one (flag 0x8) is looked at and destroyed too; with only the
// next one destroyed, 5. A destroyed feature keeps its own model.
int FeatureNeighbourVisualId(int id, int ownState, uint32_t neighbourFlags, int previousState, int nextState);
// The label of an object: its class name.
const char* LabelText(const SimBaseClass* object);

}  // namespace simdrawables

// Builds or replaces the object's drawable and labels it (an old drawable leaves the display
// lists and is deleted).
void CreateDrawableForObject(SimBaseClass* object, float scale);
// Hands the object's label and colour to its drawable.
void SetLabel(SimBaseClass* object);
