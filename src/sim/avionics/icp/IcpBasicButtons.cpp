// The basic panel (without realistic avionics): the cockpit's COMM, master-mode and mode buttons,
// previous/next by readout mode, ENTR in MARK mode and the cruise cursor over the flight plan and
// the MARK list.
#include <algorithm>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFireControl.h"
#include "sound/VoiceManager.h"

namespace {

// Bits of basicRefresh, set when a page's text has to be written again. The readout code declares
// its own copies of five of them, so a changed value must be changed in both places.
constexpr uint32_t kBasicStpt = 0x1, kBasicDLink = 0x2, kBasicMark = 0x4, kBasicIls = 0x8, kBasicCruise = 0x10,
                   kBasicFault = 0x40, kBasicAlow = 0x80, kBasicComm = 0x100;
// MARK points count from 0 here, so 9 is the tenth and reads as MARK 10.
constexpr int kLastMarkPoint = 9;
constexpr int kHighestAlow = 99999;

}  // namespace

void ICPClass::SetMasterButton(void* button) {
  masterButton_ = button;
  icphook::SetButtonState(button, 1);
}

void ICPClass::SetCommButton(void* button) {
  commButton_ = button;
  icphook::SetButtonState(button, 1);
}

void ICPClass::HandleBasicButton(int key, void* button) {
  switch (key) {
    case kNavMode: case kAAMode: case kAGMode:
      // The button already held changes nothing; going on would set its state to 0 while it is
      // still the selected one.
      if (button == masterButton_) return;
      icphook::SetButtonState(masterButton_, 0);
      primaryMode = key;
      masterButton_ = button;
      // Only page 0 is redrawn at once; on another page the new mode is stored and the text stays.
      if (page == 0) {
        basicRefresh |= kBasicComm;
        DrawBasicReadout();
      }
      return;
    case kPrevious: case kNext: return BasicStep(key);
    case kEnter:
      if (page == kMark) SetMark();
      return;
    case kComm1: case kComm2:
      if (button == commButton_) return;
      icphook::SetButtonState(commButton_, 0);
      basicRefresh |= kBasicComm;
      // This also tells BasicStep which radio to step and DrawBasicComm which line to mark.
      overrideMode = key;
      commButton_ = button;
      if (gVoiceManager != nullptr) gVoiceManager->SelectRadio(key == kComm1 ? 0 : 1);
      return;
    default: return BasicModeButton(key, button);
  }
}

// A second press of the held button goes back to page 0; any other button releases the held one
// and makes its own key the page.
void ICPClass::BasicModeButton(int key, void* button) {
  if (button == modeButton_) {
    page = 0;
    icphook::SetButtonState(button, 0);
    modeButton_ = nullptr;
    basicRefresh |= kBasicComm;
    DrawBasicReadout();
    return;
  }
  icphook::SetButtonState(modeButton_, 0);
  page = key;
  modeButton_ = button;
  switch (key) {
    case kStpt:
      // Only STPT, DLINK and MARK choose a steerpoint source (0, 1, 2). The other pages leave it
      // alone, so the COMM page still numbers the source chosen last.
      SetSteerpointSource(0, SimFireControl::kSteerpointRefresh);
      basicRefresh |= kBasicStpt;
      break;
    case kLink:
      SetSteerpointSource(1, SimFireControl::kSteerpointRefresh);
      basicRefresh |= kBasicDLink;
      DrawBasicReadout();
      break;
    case kMark:
      SetSteerpointSource(2, SimFireControl::kSteerpointRefresh);
      basicRefresh |= kBasicMark;
      DrawBasicReadout();
      break;
    case kTils:
      basicRefresh |= kBasicIls;
      DrawBasicReadout();
      break;
    case kCrus:
      basicRefresh |= kBasicCruise;
      DrawBasicReadout();
      break;
    case kFaultAck:
      // With nothing failed, UpdateBasicFaultPage writes its text only if this bit is set.
      basicRefresh |= kBasicFault;
      StepFault(kNext);
      DrawBasicReadout();
      break;
    case kAlow: basicRefresh |= kBasicAlow; break;
    default: break;
  }
}

void ICPClass::BasicStep(int key) {
  switch (page) {
    case 0:
      if (gVoiceManager != nullptr) {
        const int radio = overrideMode == kComm1 ? 0 : 1;
        if (key == kPrevious) {
          gVoiceManager->PrevRadioFrequency(radio);
        } else {
          gVoiceManager->NextRadioFrequency(radio);
        }
      }
      basicRefresh |= kBasicComm;
      return;
    case kStpt: return StepSteerpoint(key);
    case kLink: return StepDLink(key);
    case kMark: return StepMark(key);
    case kTils:
      if (gNavigationSys != nullptr) {
        if (key == kPrevious) {
          gNavigationSys->StepPresetBack();
        } else {
          gNavigationSys->StepPresetForward();
        }
      }
      basicRefresh |= kBasicIls;
      return;
    case kCrus:
      StepCruiseCursor(key);
      basicRefresh |= kBasicCruise;
      return;
    case kFaultAck: return StepFault(key);
    case kAlow:
      StepBasicAlow(key);
      basicRefresh |= kBasicAlow;
      return;
    default: LogError("BAD ICP Mode", __LINE__, "Icp", kBuildDate);
  }
}

// 1000 steps down to 900 but up to 2000.
void ICPClass::StepBasicAlow(int key) {
  if (ownship_ == nullptr) return;
  const int value = static_cast<int>(ownship_->caraAlow);
  // Worked steps: 1500 goes down to 500, 950 goes up to 1050, 50 goes down to -50 and is held at
  // 0, and 99500 goes up to 100500 and is held at 99999.
  const int next = key == kPrevious ? value - (value > 1000 ? 1000 : 100) : value + (value >= 1000 ? 1000 : 100);
  ownship_->caraAlow = static_cast<float>(std::clamp(next, 0, kHighestAlow));
}

// A flight plan without waypoints has no cursor waypoint: the steps go straight to the MARK list.
void ICPClass::StepCruiseCursor(int key) {
  if (ownship_ == nullptr) return;
  WayPointClass* first = ownship_->firstWaypoint;
  if (cruiseSource == 0 && cruiseWaypoint == nullptr) {
    cruiseSource = 1;
    if (key == kNext) markCursor = 0;
    return;
  }
  if (cruiseSource == 0) {
    WayPointClass* to = key == kNext ? cruiseWaypoint->GetNextWP() : cruiseWaypoint->GetPrevWP();
    if (to != nullptr) {
      cruiseWaypoint = to;
      cruiseIndex += key == kNext ? 1 : -1;
      return;
    }
    cruiseSource = 1;
    if (key == kNext) {
      markCursor = 0;
    } else {
      cruiseWaypoint = first;
      cruiseIndex = 0;
    }
    return;
  }
  if (key == kNext) {
    // From 9 the cursor passes the limit, returns to 0 and hands over to the first waypoint;
    // without a flight plan it just wraps within the MARK list.
    if (++markCursor <= kLastMarkPoint) return;
    markCursor = 0;
    if (first == nullptr) return;
    cruiseSource = 0;
    cruiseWaypoint = first;
    cruiseIndex = 0;
    return;
  }
  if (--markCursor >= 0) return;
  // The cursor stays parked on the last MARK point while the flight plan is walked backwards, so a
  // step back past the first waypoint enters the list at its end.
  markCursor = kLastMarkPoint;
  if (first == nullptr) return;
  cruiseSource = 0;
  cruiseWaypoint = first;
  cruiseIndex = 0;
  // The index is counted along the way: with five waypoints the loop ends on index 4, shown as
  // STPT 5.
  while (cruiseWaypoint->GetNextWP() != nullptr) {
    cruiseWaypoint = cruiseWaypoint->GetNextWP();
    ++cruiseIndex;
  }
}
