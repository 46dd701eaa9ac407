#pragma once
// SimInitData: the creation record of one sim object. The campaign's deaggregation (and the
// weapons' launch code) fills one per vehicle or feature and hands it to the sim object factory;
// every sim class's Init reads its start values from it. It lives in memory only: it is never
// written to a file or sent.
//
// A new record is all zero, pointers null and both ids the null id; whoever fills it sets what
// the object needs (255 in the two "none" slots where there is none).
#include <cstdint>

#include "vu/base/VU_ID.h"

class VortanEntity;
class VuSessionEntity;
class WayPointClass;

struct SimInitData {
  // What is being made.
  enum Kind : int32_t { vehicle = 7, feature = 8 };
  // flags
  static constexpr int32_t kQuietInsert = 0x1;   // insert into the database without announcing it
  static constexpr int32_t kOwnerGiven = 0x2;    // the owner session is set
  static constexpr int32_t kIdGiven = 0x4;       // the entity id is set
  static constexpr int32_t kNoInsert = 0x8;      // leave the object out of the database
  static constexpr int32_t kHardpoints = 16;
  static constexpr uint8_t kNoSlot = 255;

  int32_t kind = 0;
  int32_t flags = 0;
  VuSessionEntity* owner = nullptr;
  VortanEntity* campaignUnit = nullptr;  // the deaggregating unit: the object's campaign entity
  VortanEntity* objective = nullptr;     // the deaggregating objective: the object is a feature
  VU_ID entityId;
  int32_t entityType = 0;                // class-table index + 100
  int32_t slot = 0;                      // vehicle slot in the unit, or the feature's index
  int32_t indexInSlot = 0;
  int16_t flagCopySlot = 0;              // 255: the object takes none of the unit's entity flags
  uint8_t pilotSlot = 0;                 // place in the flight, 255 for none
  int32_t objectiveStatus = 0;           // the feature's status when made for an objective
  int32_t country = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;    // feet, z negative upwards
  float heading = 0.0f;                  // radians
  int32_t creationFlags = 0;             // ORed into the object's creation flags (16-bit)
  int32_t featureValue = 0;              // the objective's neighbour flags of the feature
  uint16_t weaponIds[kHardpoints] = {};
  uint8_t weaponCounts[kHardpoints] = {};
  int32_t waypointCount = 0;
  int32_t waypointsToSkip = 0;
  int32_t saveValue = 0;
  WayPointClass* waypoints = nullptr;    // handed over to the vehicle
  uint8_t displayPriority = 0;
  int16_t shortValue = 0;                // a vehicle's skill (0..4 for aircraft)
  int32_t taxiPoint = 0;                 // an aircraft's start point on its airbase
  int32_t airframeStart = 0;             // non-zero: the airframe's ground start leaves the lights alone
  float fuel = -1.0f;                    // an aircraft's fuel in pounds from its flight; negative: full tanks
  int32_t status = 0;                    // the status when the object is not an objective's
  // A ground vehicle placed on one of its objective's site points (0 none): it stands there,
  // holding the point's heading, instead of driving with its unit.
  int32_t sitePoint = 0;
};
