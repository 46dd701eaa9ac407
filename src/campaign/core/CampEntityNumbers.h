#pragma once
// The campaign's numbering: campaign ids, and the entity numbers the campaign classes take from
// ranges of their own.
//
// Campaign ids run from 4 to 64999; a new entity takes the first free one after the last handed
// out, wrapping at the end (GetNewCampId, CampBase.h). A saved entity read back keeps its id, and
// the search then starts after the highest such id.
//
// Entity numbers: squadrons, battalions, brigades and task forces number from 20005 to 30005,
// packages from 30006 to 47506, flights from 47506 to 65006; every other entity takes the library's
// general counter (65007 up). A factory builds its entity inside a CampEntityNumbers::Range, which
// hands the library its class's counter for the one creation and restores the general one.
//
// All of it changes under the library lock "Vu" (the range holds it; GetNewCampId takes it).
#include <cstdint>

#include "vu/core/VuEntityNumbers.h"

// The numbers saved with a campaign (the campaign state, 4.105's file) and reset for a new game.
struct CampEntityNumbers {
  static constexpr uint16_t kFirstCampId = 4, kLastCampId = 64999;
  static constexpr uint32_t kFirstUnit = 20005, kLastUnit = 30005;
  static constexpr uint32_t kFirstPackage = 30006, kLastPackage = 47506;
  static constexpr uint32_t kFirstFlight = 47506, kLastFlight = 65006;
  static constexpr uint32_t kFirstGeneral = 65007;

  uint16_t lastCampId = 3;  // the next handed out is the one after
  uint32_t nextUnit = kFirstUnit;
  uint32_t nextPackage = kFirstPackage;
  uint32_t nextFlight = kFirstFlight;
  uint32_t savedGeneral = kFirstGeneral;

  enum class Kind { unit, package, flight };
  // For its lifetime the library numbers from the kind's counter (under the lock).
  class Range {
   public:
    explicit Range(Kind kind);

   private:
    VuEntityNumberRange range_;
  };
};

extern CampEntityNumbers gCampEntityNumbers;

// A new game's numbers: campaign ids from 4, units 20005, packages 30006, flights 47506, the
// saved general counter 65007.
void ResetEntityNumberRanges();

// A saved entity's id was read: the search goes on after it when it lies beyond the last.
void NoteCampIdRead(uint16_t campId);
