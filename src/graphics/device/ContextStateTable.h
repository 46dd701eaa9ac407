#pragma once
// The numbered state table the rendering contexts share (ContextQLR.h): one device state block
// per state, and per state which of the recorded state bits it enables. Program-wide, and
// guarded by nothing: the contexts build, apply and delete it on the drawing threads, one at a
// time.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kContextStateCount = 90;
// The state bits a state's record keeps, in the order of its flags.
inline constexpr int kRecordedStateBits = 20;
inline constexpr uint32_t kRecordedStateBit[kRecordedStateBits] = {
    0x1,    0x2,    0x4,     0x8,      0x10,     0x20,     0x40,     0x80,      0x100,     0x200,
    0x400,  0x2000, 0x4000,  0x200000, 0x400000, 0x800000, 0x1000000, 0x4000000, 0x8000000, 0x10000000,
};

struct ContextStateRecord {
  std::array<uint8_t, kRecordedStateBits> enables{};
  bool Enables(uint32_t bit) const {
    for (int k = 0; k < kRecordedStateBits; ++k) {
      if (kRecordedStateBit[k] == bit) return enables[static_cast<size_t>(k)] != 0;
    }
    return false;
  }
};

// The count of rendering contexts that share the numbered state table. The table's state blocks
// belong to one device, so the display device sets the count back to 0 whenever it changes.
inline int gContextStateTableCount = 0;
inline std::array<uint32_t, kContextStateCount> gContextStateBlocks{};
inline std::array<ContextStateRecord, kContextStateCount> gContextStateRecords{};

// The hardware checks made once per run when states are first restored.
struct ContextHardwareCheck {
  bool fogCheckDone = false;  // the second-stage fog check has run
  bool earlyVoodoo = false;   // the board cannot blend fog in a second stage
};
inline ContextHardwareCheck gContextHardwareCheck;

// One row of the table: what a state's calls are made of.
struct ContextStateRow {
  uint32_t off;   // SetState (2, off)
  uint32_t on;    // SetState (1, on), besides NoPerspective and Dithering
  int8_t perspective;  // 1 on, 0 off (NoPerspective enabled), -1 not touched
  uint8_t filters;     // bit 0 mip filter (5, 10), bit 1 linear (5, 14), bit 2 linear and clamp (5, 1)
  bool modulate;       // SetState (6, 2)
  bool blend;          // SetState (3, 5), SetState (4, 6)
  uint8_t dither;      // 0 off, 1 with build flag 2, 2 always
  uint8_t zWrite;      // SetState (9, zWrite) in the Z tail
  uint8_t also;        // 0 none; 1 stage 0 ALPHAOP MODULATE; 2 stage 0 BLENDTEXTUREALPHA of DIFFUSE, CURRENT
};
extern const ContextStateRow kContextStateRows[kContextStateCount];
