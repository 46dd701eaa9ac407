#pragma once
// Persistent objects: craters and wrecks that outlive the sim objects that made them, placed at a
// random point of an entity's cell on every machine alike (the placement seeds the generator with
// the entity's number). The table, its file and its display come with the persistent objects'
// own work; until then the placers report themselves as not built and place nothing.
class VuEntity;

// `count` craters in the entity's cell, each for an hour.
void AddCratersAround(VuEntity* entity, int count);
// One object of the visual type in the entity's cell, for an hour.
void AddRandomPersistent(VuEntity* entity, int type);
