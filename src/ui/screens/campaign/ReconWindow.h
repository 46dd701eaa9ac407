#pragma once
// The reconnaissance window: window 18000 holds the 3D view of a place or an entity, window 18351
// a tree (18346) of what the view holds, a header per objective and unit with its features or
// vehicles under it. Entry IDs: a header the entity's 16-bit campaign id, a feature
// (id << 16) | index, a vehicle (id << 16) | (slot << 8) | n. The 3D view itself comes with the
// renderer's view window; until then the window fills its tree and leaves the view empty.
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "vu/base/VU_ID.h"

class C_Base;
class ObjectiveClass;
class UnitClass;

extern C_TreeList* gReconTree;
extern VU_ID gReconEntityID;
extern int32_t gReconIndex;

void ShowReconArea(float x, float y, float range);
void ShowReconAreaNoPreload(float x, float y, float range);
void ShowReconEntity(VU_ID id);

void AddObjectiveRecon(ObjectiveClass* objective);
void AddUnitRecon(UnitClass* unit);
void AddObjectivesNear(float x, float y, float range);
void AddUnitsNear(float x, float y, float range);
void AddWrecksNear(float x, float y, float range);
void ReconItemCB(int32_t id, int16_t event, C_Base* control);
void ReconHeaderCB(int32_t id, int16_t event, C_Base* control);
// 1 when a sorts after b: roots by ID, headers by name, items by falling sort value.
int ReconTreeCompare(C_TreeList::Item* a, C_TreeList::Item* b);

// The texts of a feature entry: status 73 (1), 72 (2), 74 (3), else 71; damage by value.
int32_t FeatureStatusText(int status);
int32_t FeatureDamageText(int value);
// Whether a feature of that value is listed for an objective of the type.
bool ListsFeature(int value, int objectiveType);
// The header's percentage: vehicles x 100 / full strength (0 when no full strength).
int ReconStrength(int vehicles, int fullStrength);
