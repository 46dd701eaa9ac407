#pragma once
// SimCampHandoff: the entry a sensor, brain or missile should hold for a target now that the target
// may have changed form (a sim object killed while its campaign unit is aggregated, a campaign
// unit deaggregated into sim components).
//
// - a live sim object, or a campaign entity that is aggregated: the same entry;
// - a dead sim object: the list's entry for its campaign unit when that unit is aggregated and
//   alive (a new, unreferenced and unlinked entry when the list has none), else null;
// - a deaggregated campaign entity: one of its live sim components, chosen by mode (0 the first
//   whose radar type is the entity's, 1 a random one, 2 a random start index, wrapping round),
//   as the list's entry or a new unlinked one; null when no component lives.
class SimTargetEntry;
class VuEntity;

SimTargetEntry* SimCampHandoff(SimTargetEntry* entry, SimTargetEntry* targetList, int mode);
// The entry of the list for the object, or null.
SimTargetEntry* FindTargetEntry(SimTargetEntry* targetList, const VuEntity* object);
