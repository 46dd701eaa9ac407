#pragma once
// What the missile solutions of the fire control computer share: the current missile of the
// stores, its specific type, one entry's fresh relative geometry, and the ground point under a
// line of sight.
class MissileClass;
class SimBaseClass;
class SimStores;
class SimTargetEntry;
struct StationWeaponData;
class VuEntity;

MissileClass* CurrentMissileOf(SimStores* stores);
int MissileSpecificType(const MissileClass* missile);
// Refreshes the entry's relative geometry as the owner sees it (the entries after it untouched).
void RefreshTargetGeometry(SimBaseClass* owner, SimTargetEntry* entry);
// The first terrain point along the direction (world unit vector) from the point, within reach
// (feet); false when the line meets no ground.
bool GroundPointAlong(float x, float y, float z, float dx, float dy, float dz, float reach, float out[3]);
// The electro-optical missile's lock window (rad): the AI's, or the player's at a range (feet).
float MissileLockWindow(bool ai, float range);
// The object's speed (ft/s) and on-ground test as the game layer knows them (0 and false for an
// object that is not a game entity).
float ObjectSpeed(const VuEntity* object);
bool ObjectOnGround(const VuEntity* object);
// The loading data of the stores' selected hardpoint (null for stores that keep none).
const StationWeaponData* SelectedStoreData(SimStores* stores);
