/*
 * A control that plays a frame animation. Its O_Output holds the picture, the current frame and
 * the direction, and exists only after SetAnim; the control becomes ready once that output is.
 * TimerUpdate then moves the frame according to the control's type, and Refresh and Draw pass on
 * to the output while the control is visible, ready and has a parent.
 */
#include "ui/controls/C_Anim.h"

#include <array>

#include "ui/resources/C_AnimList.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

namespace {
// The values are positions in kKeywords, so both must keep the same order.
enum AnimKeyword : int16_t { kNothing, kSetup, kDirection };
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[SETUP]", "[DIRECTION]"};
}  // namespace

C_Anim::C_Anim() {
  SetClassCode(C_CLASS_ANIM);
  SetDefaultFlags(kDefaultFlags);
}

C_Anim::~C_Anim() = default;

void C_Anim::Setup(int32_t id, int16_t type, int32_t animID) {
  SetFlags(kDefaultFlags);
  SetID(id);
  SetType(type);
  SetAnim(animID);
}

void C_Anim::SetAnim(int32_t animID) {
  // Not ready until the new animation has loaded, so a failed load leaves nothing to draw or step.
  SetReady(0);
  if (output_ == nullptr) {
    output_ = std::make_unique<O_Output>();
    output_->SetOwner(this);
  }
  output_->SetFlags(GetFlags());
  output_->SetAnim(animID);
  if (output_->Ready()) {
    SetWH(output_->GetW(), output_->GetH());
    SetReady(1);
  }
}

void C_Anim::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (output_ != nullptr) {
    output_->SetFlags(flags);
    output_->UpdateSize();
  }
}

// Returns 1 when the animation moves on, and 0 when it cannot run or has stopped at either end.
int C_Anim::TimerUpdate() {
  if ((GetFlags() & C_BIT_ENABLED) == 0 || GetReady() == 0 || output_ == nullptr) return 0;
  AnimFileHeader header;
  const ANIM_RES* anim = output_->GetAnim();
  if (anim == nullptr || !anim->Header(header)) return 0;
  const auto count = static_cast<int32_t>(header.frames);
  const int16_t step = output_->GetDirection();
  int32_t frame = output_->GetFrame() + step;
  int answer = 0;
  switch (GetType()) {
    case C_TYPE_LOOP:
      if (frame < 0) frame = count - 1;
      if (frame >= count) frame = 0;
      answer = 1;
      break;
    case C_TYPE_STOPATEND:
      answer = 1;
      if (frame < 0) {
        frame = 0;
        answer = 0;
      } else if (frame >= count) {
        frame = count - 1;
        answer = 0;
      }
      break;
    case C_TYPE_PINGPONG:
      if (frame < 0 || frame >= count) {
        // Undoing the step holds the end frame for one extra tick: with 5 frames, 4 + 1 goes back
        // to 4, and the next tick gives 3.
        frame -= step;
        output_->SetDirection(static_cast<int16_t>(-step));
      }
      answer = 1;
      break;
    default: return 0;
  }
  output_->SetFrame(static_cast<int16_t>(frame));
  return answer;
}

void C_Anim::Refresh() {
  if ((GetFlags() & C_BIT_INVISIBLE) == 0 && GetParent() != nullptr && GetReady() != 0 && output_ != nullptr) {
    output_->Refresh();
  }
}

void C_Anim::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) == 0 && GetParent() != nullptr && GetReady() != 0 && output_ != nullptr) {
    output_->Draw(surface, clip);
  }
}

void C_Anim::Cleanup() { output_.reset(); }

int16_t C_Anim::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Anim::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  // Setup reads three values, so `v` must hold that many for this keyword; the direction needs
  // one, and an output made by an earlier Setup.
  if (index == kSetup) Setup(v[0], static_cast<int16_t>(v[1]), v[2]);
  if (index == kDirection && output_ != nullptr) output_->SetDirection(static_cast<int16_t>(v[0]));
}
