#pragma once
// The tower's records: one per runway (both ends share it) and one per aircraft under control.
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class AtcPilot;
class CampBaseClass;
class VortanEntity;

// An aircraft's ATC status (AtcStatus values of the controllers' messages, 0..40).
using ATCStatus = int32_t;

struct ATCRunway {
  int32_t endA = 0, endB = 0;  // runway-end point headers; 0 none
  float halfWidth = 0.0f, halfLength = 0.0f;
  float centerX = 0.0f, centerY = 0.0f;
  // Bits 0..2 the runway state (0, 1 open; 2, 3 closed), bits 3..15 the number of queue entries.
  uint16_t state = 0;
  VU_ID occupant;  // the aircraft that blocks the runway now
  VU_ID emergencyAircraft;
  int32_t stackCount = 0;
  VU_TIME stackReleaseTime = 0;
  float finalDistance = 0.0f;
  VU_ID stackLeaver;
  VU_ID awaitedLander;
  VU_ID runwayTaker;
  float injectDistance = 0.0f;  // nautical miles

  int State() const { return state & 0x7; }
  void SetState(int value) { state = static_cast<uint16_t>((state & ~0x7u) | (static_cast<unsigned>(value) & 0x7u)); }
  int EntryCount() const { return state >> 3; }
  void SetEntryCount(int count) {
    state = static_cast<uint16_t>((state & 0x7u) | ((static_cast<unsigned>(count < 0 ? 0 : count) & 0x1fffu) << 3));
  }
  bool IsOpen() const { return State() < 2; }
};

struct ATCQueueEntry {
  VU_ID aircraft;
  ATCStatus status = 0;
  VU_TIME runwayTime = 0;   // the slot on the runway; 0 while holding
  VU_TIME commandTime = 0;  // the last command or call to the aircraft
  int32_t runwayEnd = 0;    // 0 in the inbound list
  int32_t stackLevel = 0;   // 0 not stacked, 1 lowest, -1 released to final
  VU_ID traffic;
  VU_TIME lineUpTimer = 0;
  ATCQueueEntry* next = nullptr;
  ATCQueueEntry* prev = nullptr;
  VU_TIME patienceTime = 0;
  VU_ID giveWayAircraft;
  int32_t junctionMark = 0;
  int32_t taxiPoint = 0;
  VU_TIME nextCheckTime = 0;
  // Read once for one pass of the tower (ATCBrain::Update) and null outside it: the aircraft, its
  // pilot and its flight.
  VortanEntity* passPlane = nullptr;
  AtcPilot* passPilot = nullptr;
  CampBaseClass* passFlight = nullptr;
};
