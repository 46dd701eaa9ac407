#pragma once
// The two records outside programs (cockpit panels, head trackers, motion and tactile devices)
// read from the named shared-memory areas, and the program's own store of the aircraft's
// instrument values: SharedFlightBlock (1920 bytes) and TactileStateBlock (52 bytes). Each is one
// program-wide record the aircraft, the weapons, the countermeasures and the display all write;
// the display frame completes them and copies each whole into its area.
//
// The structs are the wire layout: little-endian, IEEE floats, no padding; every field's offset is
// checked below, so a struct copy is the record. Positions are feet in the world frame (x north,
// y east, z down); angles are radians unless a field says otherwise.
//
// Threads: written on the sim loop's, the start loop's, the input's and the menus' threads without
// a lock; outside programs may read a frame half copied.
#include <bit>
#include <cstddef>
#include <cstdint>

struct SharedFlightBlock {
  static constexpr int kTextLines = 5, kTextColumns = 26, kRwrContacts = 40, kHsiValues = 12;
  static constexpr int32_t kVersion = 111;

  float x, y, z;           // 0: position (block A, through 64)
  float xDot, yDot, zDot;  // 12: velocity, ft/s
  float alpha, beta;       // 24: degrees
  float gamma, pitch, roll, yaw;
  float mach, kias, vt, gs;
  float windOffset;        // 64
  float nozzle;            // 68: percent
  float fuel1, fuel2, fuelFlow;
  float rpm;               // 84: percent
  float engineTemp, gearPos, brake, airframeValue;
  float oilGauge;          // 104
  uint32_t lightBits;      // 108
  float headPitch, headRoll, headYaw;  // 112
  uint32_t lightBits2, lightBits3;     // 124
  float chaffCount, flareCount;        // 132
  float gearDof[3];                    // 140
  float adiHorz, adiVert;              // 152
  int32_t hsiState[3];                 // 160
  float hsiValues[kHsiValues];         // 172
  float trim1, trim2, trimYaw;         // 220
  uint32_t hsiBits;                    // 232: bits 1..16 the HSI flags, the higher the aircraft's
  char dedLines[kTextLines][kTextColumns];   // 236
  char dedInvert[kTextLines][kTextColumns];  // 366
  char pflLines[kTextLines][kTextColumns];   // 496
  char pflInvert[kTextLines][kTextColumns];  // 626
  int32_t tacanChannel0, tacanChannel1;      // 756
  int32_t rwrCount;                          // 764: at most kRwrContacts
  int32_t rwrSymbol[kRwrContacts];           // 768
  float rwrBearing[kRwrContacts];            // 928
  int32_t rwrFlag1[kRwrContacts];            // 1088
  int32_t rwrFlag2[kRwrContacts];            // 1248
  int32_t rwrFlag5[kRwrContacts];            // 1408
  float rwrLethality[kRwrContacts];          // 1568
  int32_t rwrFlag4[kRwrContacts];            // 1728
  float fuelA, fuelB, fuelTotal;             // 1888
  int32_t versionNum;                        // 1900
  float headX, headY, headZ;                 // 1904
  int32_t engineState;                       // 1916
};

struct TactileStateBlock {
  uint8_t missileLaunches, otherLaunches, storesReleased, flaresReleased, chaffReleased, gunRounds;  // 0
  uint8_t reserved6[2];
  int32_t hitCount;  // 8
  uint8_t flagBit6, endFlight, ejecting, entering, paused, notFrozen, onGround, viewFlag, inMenus;  // 12
  uint8_t reserved21[3];
  float gs;                // 24
  float camX, camY, camZ;  // 28
  int32_t damageKind;      // 40
  float damageStrength;    // 44
  int32_t damageSource;    // 48
};

static_assert(std::endian::native == std::endian::little, "the shared records are copied as they lie in memory");
static_assert(sizeof(SharedFlightBlock) == 1920 && sizeof(TactileStateBlock) == 52);
static_assert(offsetof(SharedFlightBlock, windOffset) == 64 && offsetof(SharedFlightBlock, nozzle) == 68 &&
              offsetof(SharedFlightBlock, oilGauge) == 104 && offsetof(SharedFlightBlock, lightBits) == 108 &&
              offsetof(SharedFlightBlock, headPitch) == 112 && offsetof(SharedFlightBlock, lightBits2) == 124 &&
              offsetof(SharedFlightBlock, chaffCount) == 132 && offsetof(SharedFlightBlock, gearDof) == 140 &&
              offsetof(SharedFlightBlock, adiHorz) == 152 && offsetof(SharedFlightBlock, hsiState) == 160 &&
              offsetof(SharedFlightBlock, hsiValues) == 172 && offsetof(SharedFlightBlock, trim1) == 220 &&
              offsetof(SharedFlightBlock, hsiBits) == 232 && offsetof(SharedFlightBlock, dedLines) == 236 &&
              offsetof(SharedFlightBlock, dedInvert) == 366 && offsetof(SharedFlightBlock, pflLines) == 496 &&
              offsetof(SharedFlightBlock, pflInvert) == 626 && offsetof(SharedFlightBlock, tacanChannel0) == 756 &&
              offsetof(SharedFlightBlock, rwrCount) == 764 && offsetof(SharedFlightBlock, rwrSymbol) == 768 &&
              offsetof(SharedFlightBlock, rwrBearing) == 928 && offsetof(SharedFlightBlock, rwrFlag1) == 1088 &&
              offsetof(SharedFlightBlock, rwrFlag2) == 1248 && offsetof(SharedFlightBlock, rwrFlag5) == 1408 &&
              offsetof(SharedFlightBlock, rwrLethality) == 1568 && offsetof(SharedFlightBlock, rwrFlag4) == 1728 &&
              offsetof(SharedFlightBlock, fuelA) == 1888 && offsetof(SharedFlightBlock, versionNum) == 1900 &&
              offsetof(SharedFlightBlock, headX) == 1904 && offsetof(SharedFlightBlock, engineState) == 1916);
static_assert(offsetof(TactileStateBlock, hitCount) == 8 && offsetof(TactileStateBlock, flagBit6) == 12 &&
              offsetof(TactileStateBlock, inMenus) == 20 && offsetof(TactileStateBlock, gs) == 24 &&
              offsetof(TactileStateBlock, camX) == 28 && offsetof(TactileStateBlock, damageKind) == 40 &&
              offsetof(TactileStateBlock, damageSource) == 48);

// The program-wide records (zero at start), kept for the program's own readers whether or not the
// shared areas could be made.
extern SharedFlightBlock gSharedFlightBlock;
extern TactileStateBlock gTactileStateBlock;

// The warning receiver's contacts into the block: the count is capped at kRwrContacts before the
// arrays are filled; entries past it are emptied (symbol -1).
struct SharedRwrContact {
  int32_t symbol = -1;
  float bearing = 0.0f;
  uint32_t flags = 0;
  float lethality = 0.0f;
};
void WriteSharedRwrContacts(SharedFlightBlock& block, const SharedRwrContact* contacts, int count);
