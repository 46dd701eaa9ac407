#pragma once
// The sim driver's part of a flight recording: the opening snapshot that every new recording file
// begins with, so that a tape shows the whole scene from its first frame. The recorder calls it
// with its file open; the records go through the recorder hooks (SimHooks.h), which give each
// object its record type and entity-table serial.
class SimBaseClass;
class SimMoverClass;
class VuEntity;

// In this order: a time mark; the player's vehicle (its position, then one switch record per model
// switch and one DOF record per degree of freedom, new and previous value both the current one);
// every other object of SimDobj (its position; an aircraft also its switches and DOFs); every
// feature of SimDfeature (its position, then its status as new and previous status).
void RecordOpeningSnapshot();

// The target an aircraft's position record names: its radar's locked target, null without one.
VuEntity* RecordedRadarTarget(const SimMoverClass& vehicle);

// While recording, on every `everyFrames`-th sim frame: the object's position record (its type,
// position and angles; no radar target).
void RecordPositionEvery(SimBaseClass& object, int everyFrames);
