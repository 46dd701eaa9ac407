#pragma once
// The ground-start spot of an aircraft at an airbase: a parking spot held or assigned for its
// flight while take-off is far, a place in the taxi queue behind the flight while it is near, a
// free parking spot, or, last, the first free place along the taxi list from its start point.
//
// The search runs against StartSpotWorld: the airbase's point lists, who covers a place, and the
// airbase's parking searches. The program's world is made by AircraftClass::FindStartSpot; tests
// give their own airbase.
#include <cstdint>

class StartSpotWorld {
 public:
  // What covers a place: nothing, an object, an aircraft of the searching flight.
  enum class Occupant { none, other, sameFlight };

  virtual ~StartSpotWorld() = default;
  // Steps along the point lists (0 at the end); a stop point is a taxi point the aircraft hold at.
  virtual int NextPoint(int point) const = 0;
  virtual int PrevPoint(int point) const = 0;
  virtual int NextStopPoint(int point) const = 0;
  virtual int PrevStopPoint(int point) const = 0;
  virtual int PointType(int point) const = 0;
  virtual void PointPosition(int point, float* x, float* y) const = 0;
  // How many points the airbase's lists hold.
  virtual int PointCount() const = 0;
  virtual Occupant OccupantAt(float x, float y) const = 0;
  // The airbase's parking search for the flight: the spot it holds under the number (find only),
  // or spots assigned for its aircraft of the kind (0 when none).
  virtual int HeldParking(int kind, int count, int number) = 0;
  virtual int AssignParking(int kind, int count, int number) = 0;
  // The free-parking search: the spot of the kind the flight holds under the number, else the
  // free, unoccupied one of the kind first in order, assigned for holdMs; 0 when none.
  virtual int FreeParking(int kind, int number, uint32_t holdMs) = 0;
  // The direction (unit vector) of the runway of the flight's take-off queue entry; false when
  // the flight is not queued.
  virtual bool QueueRunwayDirection(float* dx, float* dy) const = 0;
};

struct StartSpotRequest {
  int startPoint = 0;     // P0
  int number = 0;         // the parking-spot number N
  int kind = 11;          // 11 small or 12 large parking
  int vehicles = 1;       // the flight's aircraft
  uint32_t takeoffTime = 0;
  uint32_t now = 0;
  float typeLength = 40.0f;  // feet
};

struct StartSpot {
  int point = 0;
  float x = 0.0f, y = 0.0f;
  float heading = 0.0f;      // radians, toward the next stop point
  bool headingSet = false;
  bool lastResort = false;
  bool gaveUp = false;       // the last resort found no free place within its tries
};

StartSpot FindStartSpot(StartSpotWorld& world, const StartSpotRequest& request);
