/*
 * Prepares a table of context states as device state blocks, so that a later switch takes one
 * apply call. SetupQLRState walks the rows, and SetStateTable sends each through BuildState twice:
 * first into a device block, then into a record of which bits end up on. RestoreState applies a
 * block and consults the records to decide whether the remembered texture still holds.
 * currentState_ selects the record during building and names the state in force afterwards, with
 * -1 for unknown. gContextStateTableCount counts users, and CleanupQLRState deletes the blocks
 * when the last counted one leaves.
 */
#include "graphics/device/ContextStateTable.h"

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/ObjectVertexPools.h"
#include "platform/video/VideoDevice3D.h"

using platform::video::Result;
namespace video = platform::video;

namespace {
constexpr const char* kSource = "context";
// Flags for the filters column, which can be combined: 3 is mip plus linear, 5 is mip plus linear
// with clamping, and 0 makes no filter call.
enum : uint8_t { kMip = 0x1, kLinear = 0x2, kLinearClamp = 0x4 };
}  // namespace

// Each state: off, on, perspective at the end, filters, modulate, blend, dither, Z write, direct
// stage calls (see ContextStateRow).
const ContextStateRow kContextStateRows[kContextStateCount] = {
    {0x3000661f, 0x0, -1, 0, false, false, 0, 1, 0},  // 0
    {0x3000661e, 0x1, -1, 0, false, false, 1, 1, 0},  // 1
    {0x3000661d, 0x2, 0, 1, false, false, 1, 1, 0},  // 2
    {0x3000661d, 0x2, 1, 1, false, false, 1, 1, 0},  // 3
    {0x3000261d, 0x4002, 0, 1, false, false, 1, 1, 0},  // 4
    {0x3000261d, 0x4002, 1, 1, false, false, 1, 1, 0},  // 5
    {0x30006619, 0x6, 0, 1, true, false, 1, 1, 0},  // 6
    {0x30006619, 0x6, 1, 1, true, false, 1, 1, 0},  // 7
    {0x30002619, 0x4006, 0, 1, true, false, 1, 1, 0},  // 8
    {0x30002619, 0x4006, 1, 1, true, false, 1, 1, 0},  // 9
    {0x30006618, 0x7, 0, 1, true, false, 1, 1, 0},  // 10
    {0x30002618, 0x4007, 0, 1, true, false, 1, 1, 0},  // 11
    {0x30006618, 0x7, 1, 1, true, false, 1, 1, 0},  // 12
    {0x30002618, 0x4007, 1, 1, true, false, 1, 1, 0},  // 13
    {0x3000661f, 0x400, -1, 0, false, true, 1, 0, 0},  // 14
    {0x3000661e, 0x401, -1, 0, false, true, 1, 0, 0},  // 15
    {0x3000661d, 0x402, 0, 1, false, true, 1, 0, 0},  // 16
    {0x3000661d, 0x402, 1, 1, false, true, 1, 0, 0},  // 17
    {0x3000261d, 0x4402, 0, 1, false, true, 1, 0, 0},  // 18
    {0x3000261d, 0x4402, 1, 1, false, true, 1, 0, 0},  // 19
    {0x30006619, 0x406, 0, 1, true, true, 1, 0, 0},  // 20
    {0x30006619, 0x406, 1, 1, true, true, 1, 0, 0},  // 21
    {0x30002619, 0x4406, 0, 1, true, true, 1, 0, 0},  // 22
    {0x30002619, 0x4406, 1, 1, true, true, 1, 0, 0},  // 23
    {0x3000661d, 0x403, 0, 1, false, true, 1, 0, 0},  // 24
    {0x3000261d, 0x4403, 0, 1, false, true, 1, 0, 0},  // 25
    {0x3000661d, 0x403, 1, 1, false, true, 1, 0, 0},  // 26
    {0x3000261d, 0x4403, 1, 1, false, true, 1, 0, 0},  // 27
    {0x30006618, 0x407, 0, 1, true, true, 1, 0, 0},  // 28
    {0x30006218, 0x407, 1, 1, true, true, 1, 0, 1},  // 29
    {0x30002618, 0x4407, 0, 1, true, true, 1, 0, 0},  // 30
    {0x30002618, 0x4407, 1, 1, true, true, 1, 0, 0},  // 31
    {0x3000660d, 0x12, 0, 1, false, false, 1, 1, 0},  // 32
    {0x3000660d, 0x12, 1, 3, false, false, 1, 1, 0},  // 33
    {0x3000260d, 0x4012, 0, 1, false, false, 1, 1, 0},  // 34
    {0x3000260d, 0x4012, 1, 1, false, false, 1, 1, 0},  // 35
    {0x30006609, 0x16, 0, 1, true, false, 1, 1, 0},  // 36
    {0x30006609, 0x16, 1, 3, true, false, 1, 1, 0},  // 37
    {0x30002609, 0x4016, 0, 1, true, false, 1, 1, 0},  // 38
    {0x30002609, 0x4016, 1, 1, true, false, 1, 1, 0},  // 39
    {0x3000660d, 0x13, 0, 1, false, false, 1, 1, 0},  // 40
    {0x3000260d, 0x4413, 0, 2, false, false, 2, 0, 0},  // 41
    {0x3000660d, 0x13, 1, 1, false, false, 1, 1, 0},  // 42
    {0x3000260d, 0x4413, 1, 2, false, false, 2, 0, 0},  // 43
    {0x30006608, 0x17, 0, 1, true, false, 1, 1, 0},  // 44
    {0x30006608, 0x17, 1, 2, true, false, 1, 1, 0},  // 45
    {0x30002608, 0x4017, 0, 1, true, false, 1, 1, 0},  // 46
    {0x30002608, 0x4017, 1, 1, true, false, 1, 1, 0},  // 47
    {0x3000461d, 0x2002, 0, 5, false, false, 1, 1, 0},  // 48
    {0x3000461d, 0x2002, 1, 5, false, false, 1, 1, 0},  // 49
    {0x30006609, 0x16, 0, 1, true, false, 1, 1, 0},  // 50
    {0x10206608, 0x17, 1, 1, true, false, 1, 1, 0},  // 51
    {0x10204609, 0x2016, 1, 5, true, false, 1, 1, 0},  // 52
    {0x30204618, 0x2017, 1, 5, true, false, 1, 1, 0},  // 53
    {0x3000461d, 0x2402, 1, 5, false, true, 1, 0, 0},  // 54
    {0x1000460d, 0x2412, 1, 5, false, true, 1, 1, 0},  // 55
    {0x1000660d, 0x412, 1, 1, false, true, 1, 1, 0},  // 56
    {0x1000660d, 0x413, 1, 1, false, true, 1, 1, 0},  // 57
    {0x10006619, 0x2006, 0, 3, true, false, 1, 1, 0},  // 58
    {0x10006618, 0x2007, 0, 3, true, false, 1, 1, 0},  // 59
    {0x1000261d, 0x6002, 0, 3, false, false, 1, 1, 0},  // 60
    {0x10002619, 0x6006, 0, 3, true, false, 1, 1, 0},  // 61
    {0x10002618, 0x6007, 0, 3, true, false, 1, 1, 0},  // 62
    {0x10002618, 0x6007, 1, 3, true, false, 1, 1, 0},  // 63
    {0x10002619, 0x6006, 1, 3, true, false, 1, 1, 0},  // 64
    {0x1000261d, 0x6002, 1, 3, false, false, 1, 1, 0},  // 65
    {0x10006618, 0x2007, 1, 3, true, false, 1, 1, 0},  // 66
    {0x10006619, 0x2006, 1, 3, true, false, 1, 1, 0},  // 67
    {0x1000661d, 0x2002, 1, 3, false, false, 1, 1, 0},  // 68
    {0x1000661d, 0x2402, 0, 3, false, true, 1, 0, 0},  // 69
    {0x10006619, 0x2406, 0, 3, true, true, 1, 0, 0},  // 70
    {0x1000661d, 0x2403, 0, 3, false, true, 1, 0, 0},  // 71
    {0x10006618, 0x20002407, 0, 3, true, true, 1, 0, 0},  // 72
    {0x30006618, 0x2407, 0, 3, true, true, 2, 0, 0},  // 73
    {0x3000261d, 0x6402, 0, 3, false, true, 1, 0, 0},  // 74
    {0x30002619, 0x6406, 0, 3, true, true, 1, 0, 0},  // 75
    {0x3000261d, 0x6403, 0, 3, false, true, 1, 0, 0},  // 76
    {0x30002618, 0x6407, 0, 3, true, true, 1, 0, 0},  // 77
    {0x30002618, 0x6407, 0, 3, true, true, 2, 0, 0},  // 78
    {0x3000661d, 0x2402, 1, 3, false, true, 1, 0, 0},  // 79
    {0x30006619, 0x2406, 1, 3, true, true, 1, 0, 0},  // 80
    {0x3000661d, 0x2403, 1, 3, false, true, 1, 0, 0},  // 81
    {0x30006618, 0x2407, 1, 3, true, true, 1, 0, 0},  // 82
    {0x30006218, 0x2407, 1, 3, true, true, 2, 0, 1},  // 83
    {0x30006618, 0x2407, 1, 3, true, true, 1, 0, 0},  // 84
    {0x30002619, 0x6406, 1, 3, true, true, 1, 0, 0},  // 85
    {0x3000261d, 0x6403, 1, 3, false, true, 1, 0, 0},  // 86
    {0x30002618, 0x6407, 1, 3, true, true, 1, 0, 0},  // 87
    {0x3000661d, 0x402, 1, 2, false, true, 1, 0, 2},  // 88
    {0x3000660d, 0x412, 1, 2, false, true, 1, 0, 2},  // 89
};

// Flag bit 1 registers a user. The first such call finds a count of 0, raises it to 1 and builds;
// the next raises it to 2 and returns with the table untouched. Without that bit an existing table
// is deleted and rebuilt, for instance with other flags, and the count stays as it is.
void ContextQLR::SetupQLRState(int flags) {
  if ((flags & 1) != 0) {
    if (gContextStateTableCount++ >= 1) return;
  } else if (gContextStateTableCount != 0) {
    CleanupQLRState(0);
  }
  LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::SetupQLRState - Setting up state table\n");
  for (int n = 0; n < kContextStateCount; ++n) {
    // RecordStateBits gets no index and files its bits under currentState_, so this must be set
    // before SetStateTable runs.
    currentState_ = n;
    SetStateTable(n, flags);
  }
  // The loop leaves currentState_ at the last index although no block has been applied. Without
  // this call, RestoreState for that index would return early.
  InvalidateState();
}

// The two BuildState passes must get the same n and flags, or the record would no longer describe
// the block.
void ContextQLR::SetStateTable(int n, int flags) {
  if (m_pD3DD == nullptr || n < 0 || n >= kContextStateCount) return;
  if (const Result begun = m_pD3DD->BeginStateBlock(); Failed(begun)) {
    LogPrint(LogCat::graphics, LogLevel::notice, "%s failure (%s)", "ContextQLR::SetStateTable - BeginStateBlock",
             video::ResultText(begun));
  }
  // Calls made between begin and end are captured rather than applied. The flag tells
  // SetStateBitsOff that the texture isn't really being unbound, so currentTexture_ has to
  // survive.
  buildingBlock_ = true;
  BuildState(n, flags);
  buildingBlock_ = false;
  uint32_t handle = 0;
  if (const Result ended = m_pD3DD->EndStateBlock(&handle); Failed(ended)) {
    LogPrint(LogCat::graphics, LogLevel::notice, "%s failure (%s)", "ContextQLR::SetStateTable - EndStateBlock",
             video::ResultText(ended));
  }
  gContextStateBlocks[static_cast<size_t>(n)] = handle;
  // Starts from a fresh record so that no bit from an earlier build lingers.
  gContextStateRecords[static_cast<size_t>(n)] = ContextStateRecord{};
  // In this pass SetState diverts to RecordStateBits. The device block is already closed, so a
  // device call now would take effect at once.
  recording_ = true;
  BuildState(n, flags);
  recording_ = false;
}

// Follows only the on and off masks; filters, blend factors and Z settings leave no trace in the
// record.
void ContextQLR::RecordStateBits(int type, uint32_t value) {
  if (type != 1 && type != 2) return;
  if (currentState_ < 0 || currentState_ >= kContextStateCount) return;
  ContextStateRecord& record = gContextStateRecords[static_cast<size_t>(currentState_)];
  for (int k = 0; k < kRecordedStateBits; ++k) {
    // The latest call wins: a bit cleared by the off mask and then set by the on mask ends as 1.
    // Bits outside the mask keep their entry.
    if ((value & kRecordedStateBit[k]) != 0) record.enables[static_cast<size_t>(k)] = type == 1 ? 1 : 0;
  }
}

// Replays one row as a series of SetState calls. The order is part of the result, since later
// calls override earlier ones that touch the same device state.
void ContextQLR::BuildState(int n, int flags) {
  if (m_pD3DD != nullptr && !recording_) {
    // Wrapping is the base for each state. It has to come first because Dithering and filter mode
    // 1 switch to clamp further down.
    m_pD3DD->SetTextureStageState(0, video::StageState::address, video::Address::wrap);
  }
  if (n < 0 || n >= kContextStateCount) {
    LogError("BAD OR MISSING CONTEXT STATE", __LINE__, kSource, kBuildDate);
    return;
  }
  const ContextStateRow& row = kContextStateRows[n];
  // Off must come before on, because the masks can overlap. Row 14 has 0x400 in both 0x3000661f
  // and 0x400, so the bit is cleared here and set again by the next call. Reversed, it would end
  // up off.
  SetState(2, row.off);
  if (row.on != 0) SetState(1, row.on);
  // 0 asks for no perspective correction, 1 asks for correction, and -1 adds no call beyond the
  // masks.
  if (row.perspective == 0) SetState(1, NoPerspective);
  // Skipped when the off mask has already cleared NoPerspective, as the second call would repeat
  // the same change.
  if (row.perspective == 1 && (row.off & NoPerspective) == 0) SetState(2, NoPerspective);
  if ((row.filters & kMip) != 0) SetState(5, 10);
  if ((row.filters & kLinear) != 0) SetState(5, 14);
  if ((row.filters & kLinearClamp) != 0) SetState(5, 1);
  if (row.modulate) SetState(6, 2);
  if (row.dither == 0) SetState(2, Dithering);
  // A column value of 2 forces dithering, while 1 leaves the choice to flag bit 2; without that
  // flag no extra call is made.
  if (row.dither == 2 || (row.dither == 1 && (flags & 2) != 0)) SetState(1, Dithering);
  if (row.blend) {
    SetState(3, video::Blend::srcAlpha);
    SetState(4, video::Blend::invSrcAlpha);
  }
  // These calls bypass SetState, so the recording check has to be made here. They must also follow
  // the masks and the modulate step, which write the same stage 0 operations and arguments and
  // would otherwise replace them.
  if (m_pD3DD != nullptr && !recording_) {
    if (row.also == 1) TSS(0, video::StageState::alphaOp, video::TextureOp::modulate, __LINE__);
    if (row.also == 2) {
      TSS(0, video::StageState::colorOp, video::TextureOp::blendTextureAlpha, __LINE__);
      TSS(0, video::StageState::colorArg1, video::TextureArg::diffuse, __LINE__);
      TSS(0, video::StageState::colorArg2, video::TextureArg::current, __LINE__);
    }
  }
  // Comes last so that it overrides a Z bit cleared by the off mask. Compare value 3 reaches the
  // device as 4, less or equal; the row decides only whether depth is written.
  if (g_bZBuffer) {
    SetState(1, ZBuffering);
    SetState(10, 3);
    SetState(9, row.zWrite);
  }
}

void ContextQLR::RestoreState(int n) {
  // An index outside -1 to the last row would read past the tables below, so it is reset before
  // use.
  if (currentState_ < -1 || currentState_ >= kContextStateCount) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ContextQLR::RestoreState() - Caught BAD currentState (%d)",
             currentState_);
    InvalidateState();
  }
  // Returning to the state in force does nothing, so single changes made through SetState since
  // then remain. To force a fresh apply, the current state must first be invalidated.
  if (n == currentState_) return;
  if (n < 0 || n >= kContextStateCount) {
    LogError("BAD OR MISSING CONTEXT STATE", __LINE__, kSource, kBuildDate);
    return;
  }
  FlushPrimitives();
  // A block without Texturing unbinds the texture on the device, but currentTexture_ was left
  // alone while the block was built. Forgetting it here makes the next selection bind again. From
  // an unknown state the remembered texture can't be relied on either. The test needs the old
  // currentState_, so it precedes the assignment.
  if (currentState_ == -1 || (gContextStateRecords[static_cast<size_t>(currentState_)].Enables(Texturing) &&
                              !gContextStateRecords[static_cast<size_t>(n)].Enables(Texturing))) {
    currentTexture_.reset();
  }
  currentState_ = n;
  if (m_pD3DD != nullptr) {
    if (const Result applied = m_pD3DD->ApplyStateBlock(gContextStateBlocks[static_cast<size_t>(n)]); Failed(applied)) {
      LogFailure(applied, "m_pD3DD->ApplyStateBlock(m_dwStateBlocks[state])", __LINE__);
    }
  }
  lastState_ = n;
  // The block has just set its own depth comparison, so the override has to follow it. Value 7
  // becomes 8, always pass.
  if (g_bZBuffer && objectPools_ != nullptr && objectPools_->noDepthTest) SetState(10, 7);
}

// With flag bit 1 a user signs off: from a count of 2 the first call only lowers it to 1, and the
// second reaches 0 and clears the table. Without the bit the blocks go at once and the count
// stays, which is what SetupQLRState needs for a rebuild.
void ContextQLR::CleanupQLRState(int flags) {
  if (gContextStateTableCount == 0) {
    LogError("QLR not initialized!", __LINE__, kSource, kBuildDate);
    return;
  }
  if ((flags & 1) != 0 && --gContextStateTableCount > 0) return;
  LogPrint(LogCat::graphics, LogLevel::notice, "ContextQLR::CleanupQLRState - Clearing state table\n");
  for (int n = 0; n < kContextStateCount; ++n) ClearStateTable(n);
}

void ContextQLR::ClearStateTable(int n) {
  if (n < 0 || n >= kContextStateCount) return;
  // A reference, so that the zero written at the end lands in the table. The entry is zeroed even
  // when there is no device or the deletion fails; the matching record stays until the next build
  // overwrites it.
  uint32_t& handle = gContextStateBlocks[static_cast<size_t>(n)];
  if (m_pD3DD != nullptr) {
    if (const Result deleted = m_pD3DD->DeleteStateBlock(handle); Failed(deleted)) {
      LogPrint(LogCat::graphics, LogLevel::notice, "%s failure (%s)", "ContextQLR::ClearStateTable - DeleteStateBlock",
               video::ResultText(deleted));
    }
  }
  handle = 0;
}
