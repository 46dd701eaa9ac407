/*
 * Receives key presses in HandleButton and turns them into page, mode and option changes. Basic
 * avionics pass the key to HandleBasicButton, while the realistic panel first needs power and then
 * sorts keys by kind. A digit is offered to EwsDigitKey and KeySwallowed, then to data entry, then
 * to the option toggles, and last to PageKey, which opens a page in the LIST, MISC or CNI group.
 * The state behind this is flags and page; ClearPageState zeroes both, so bits for a new page are
 * set after it.
 */
#include "sim/avionics/icp/ICPClass.h"

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/sensors/Bullseye.h"

namespace {

constexpr uint32_t kUfcPower = 8;
constexpr int kModePage = 24, kEwsPage = 55, kIntgPage = 100, kCruisePage = 5, kMarkPage = 3, kTimePage = 23,
              kTilsPage = 4, kHarmPage = 26;
constexpr uint8_t kNoRequest = 0, kRefresh = SimFireControl::kSteerpointRefresh;

bool IsDigitKey(int key) {
  switch (key) {
    case ICPClass::kStpt: case ICPClass::kMark: case ICPClass::kTils: case ICPClass::kCrus: case ICPClass::kAlow:
    case ICPClass::kThree: case ICPClass::kSix: case ICPClass::kEight: case ICPClass::kNine: return true;
    default: return false;
  }
}

}  // namespace

bool ICPClass::Powered() const {
  if (ownship_ == nullptr || !ownship_->HasPower(kUfcPower)) return false;
  const SimFaults* faults = ownship_->mFaults.get();
  // An aircraft without a fault record counts as having no fault.
  return faults == nullptr || faults->GetFault(SimFaults::ufc) == 0;
}

// The panel itself stays unchanged, hence const, but the aircraft's fire control computer is
// written to. Without an aircraft or computer the call does nothing.
void ICPClass::SetSteerpointSource(int source, uint8_t request) const {
  SimFireControl* fcc = ownship_ != nullptr ? ownship_->GetFCC() : nullptr;
  if (fcc == nullptr) return;
  fcc->SetSteerpointSource(source);
  fcc->steerpointRequest = request;
}

int ICPClass::HandleButton(int key, void* cockpitButton) {
  // Comes ahead of the early returns, so a press without power marks the rows too.
  MarkRowsStale();
  if (!IsRealisticAvionics()) {
    if (cockpitButton != nullptr) HandleBasicButton(key, cockpitButton);
    return 0;
  }
  if (!Powered()) return 0;
  switch (key) {
    case kNavMode: case kAAMode: case kAGMode: MasterModeKey(key); break;
    case kComm1: case kComm2: case kIff: case kList: OverrideKey(key); break;
    case kFaultAck: FaultAcknowledge(); break;
    case kPrevious: case kNext: StepKey(key); break;
    case kEnter: KeyEnter(); break;
    case kRecall:
      // On the bare LIST menu there is no entry to edit, so recall opens the INTG page there.
      if ((flags & ICP_LIST) != 0 && page == 0) {
        ClearStrings();
        page = kIntgPage;
      } else {
        KeyRecall();
      }
      break;
    case kRockerUp: case kRockerDown: case kSequence: KeyRocker(key); break;
    case kReturn:
      // ResetToCNI, which this key reaches, leaves overrideMode alone. If it stayed set, the next
      // press of the same override key would count as leaving it.
      overrideMode = kNoOverride;
      KeyRocker(key);
      break;
    case kZero:
      if ((flags & ICP_CNI) != 0 && page == kCruisePage && (flags & ICP_HOLD) == 0) {
        SelectCruiseOption();
      } else if ((flags & ICP_MISC) != 0 && page == kModePage) {
        bullseyeFlag = !bullseyeFlag;
        // The global copy changes together with the member, as in LoadBullseyeFlag.
        gBullseyeInfoOnMfd = bullseyeFlag;
      } else if ((flags & (ICP_REQJAM | ICP_EWS_BINGO)) == 0) {
        // Zero is kept back while the jammer or bingo option is selected, so only the other digit
        // keys flip those options.
        DigitKey(key);
      }
      break;
    default:
      if (IsDigitKey(key)) DigitKey(key);
      break;
  }
  return 0;
}

// NAV changes the master mode but leaves the A-A or A-G choice as it was.
void ICPClass::MasterModeKey(int key) {
  primaryMode = key;
  if (key == kAAMode) {
    aaSelected = 1;
    agSelected = 0;
  } else if (key == kAGMode) {
    aaSelected = 0;
    agSelected = 1;
  }
}

void ICPClass::OverrideKey(int key) {
  ClearStrings();
  // The key of the open override closes it; a different key replaces it.
  if (key == overrideMode && key != kNoOverride) {
    ReturnFromOverride();
  } else {
    EnterOverride(key);
  }
}

void ICPClass::EnterOverride(int key) {
  ClearPageState();
  ClearStrings();
  // Saved before overrideMode is replaced: COMM1 pressed from LIST stores LIST, and a second COMM1
  // press then returns to the list menu. One level is remembered.
  returnOverride = overrideMode;
  overrideMode = key;
  ResetFieldSelections();
  entryActive = digitPending = 0;
  // ClearPageState does not reset digitsTyped; without this, the next field would start with
  // digits already counted against its limit.
  recallPresses = digitsTyped = 0;
  SetSteerpointSource(0, kNoRequest);
  switch (key) {
    case kComm1:
      flags |= ICP_UHF;
      commRadio = 0;
      break;
    case kComm2:
      flags |= ICP_VHF;
      commRadio = 1;
      break;
    case kIff: flags |= ICP_IFF; break;
    default: flags |= ICP_LIST | ICP_STPT_ARROW; break;
  }
}

void ICPClass::ReturnFromOverride() {
  ClearStrings();
  ClearPageState();
  ResetFieldSelections();
  entryActive = digitPending = 0;
  recallPresses = digitsTyped = 0;
  SetSteerpointSource(0, kRefresh);
  switch (returnOverride) {
    case kComm1: flags |= ICP_UHF; overrideMode = kComm1; break;
    case kComm2: flags |= ICP_VHF; overrideMode = kComm2; break;
    case kIff: flags |= ICP_IFF; overrideMode = kIff; break;
    case kList:
      flags |= ICP_LIST;
      overrideMode = kList;
      page = 0;
      break;
    // With no override to go back to, the panel shows CNI with the steerpoint arrow.
    default:
      flags |= ICP_CNI | ICP_STPT_ARROW;
      overrideMode = kNoOverride;
      break;
  }
}

void ICPClass::StepKey(int key) {
  ClearStrings();
  const bool cni = (flags & ICP_CNI) != 0;
  // Tested first, so wherever this arrow is set the keys step the steerpoint and a page's own
  // stepping is not reached.
  if ((flags & ICP_STPT_ARROW) != 0) {
    StepSteerpoint(key);
  } else if (page == kCruisePage) {
    CruiseStepKey(key);
  } else if (cni && page == kMarkPage) {
    StepMark(key);
  } else if ((flags & (ICP_VHF_ARROW | ICP_UHF_ARROW)) != 0) {
    StepRadioChannel(key);
  } else if ((flags & ICP_DLINK) != 0) {
    StepDLink(key);
  } else if ((flags & (ICP_UHF | ICP_VHF)) != 0) {
    StepPreset(key);
  } else if (cni && page == kTimePage) {
    HackClockKey(key);
  } else if ((flags & ICP_LIST) != 0 && page == kEwsPage) {
    StepEwsProgram(key);
  }
}

void ICPClass::DigitKey(int key) {
  // The order matters: both calls may use up the key, and only a key they leave can reach a field
  // or open a page.
  if (EwsDigitKey() || KeySwallowed()) return;
  if (EntryFieldReady()) {
    KeyDigit(key);
  } else if ((flags & (ICP_REQJAM | ICP_EWS_BINGO)) != 0) {
    if ((flags & ICP_REQJAM) != 0) ewsTable_.jammerOption = !ewsTable_.jammerOption;
    if ((flags & ICP_EWS_BINGO) != 0) ewsTable_.bingoOption = !ewsTable_.bingoOption;
  } else {
    PageKey(key);
  }
}

void ICPClass::PageKey(int key) {
  if ((flags & ICP_LIST) != 0) {
    ListPage(key);
  } else if ((flags & ICP_MISC) != 0) {
    MiscPage(key);
  } else {
    CniPage(key);
  }
}

void ICPClass::ClearSelections() { flags &= ~(ICP_VHF_ARROW | ICP_UHF_ARROW | ICP_STPT_ARROW); }

void ICPClass::ResetFieldSelections() { oa1Shown_ = oa2Shown_ = false; }

void ICPClass::CniPage(int key) {
  if (key == kThree) return OpenDataLink();
  ClearStrings();
  if (key == kZero) {
    if (page == kTilsPage && !tilsChannelSelected) commandSteering = !commandSteering;
    return;
  }
  // The key's number doubles as the page number.
  page = key;
  ClearSelections();
  switch (key) {
    case kAlow: flags |= ICP_STPT_ARROW; break;
    case kStpt:
      flags |= ICP_STPT_ARROW;
      SetSteerpointSource(0, kRefresh);
      break;
    // The hold makes KeySwallowed take later digits, so a further digit key does not open another
    // page from here.
    case kSix: flags |= ICP_HOLD; break;
    case kMark:
      flags |= ICP_HOLD;
      SetSteerpointSource(2, kNoRequest);
      break;
    case kEight: case kNine: flags |= ICP_STPT_ARROW | ICP_HOLD; break;
    default: break;
  }
}

void ICPClass::OpenDataLink() {
  ClearStrings();
  ClearPageState();
  // Assigned outright, so no CNI, LIST or arrow bit survives beside the data link.
  flags = ICP_DLINK | ICP_HOLD;
  SetSteerpointSource(1, kRefresh);
  DrawDLinkPage();
}

void ICPClass::ListPage(int key) {
  ClearStrings();
  if (key == kZero) {
    if (page == kModePage) {
      ApplyModeChoice();
    } else {
      // Only the group bit is exchanged; the other flags carry over to the MISC menu.
      flags = (flags & ~ICP_LIST) | ICP_MISC;
    }
    return;
  }
  // MARK gets 55 here because KeySwallowed drops digits on page 3, whatever the group.
  page = key == kMark ? kEwsPage : key;
  // Makes a second LIST press return to the list menu and not to CNI.
  returnOverride = kList;
  switch (key) {
    case kTils:
      flags |= ICP_STPT_ARROW | ICP_DEST_LAT;
      SetSteerpointSource(0, kRefresh);
      break;
    case kAlow: case kSix: case kEight: flags |= ICP_STPT_ARROW; break;
    case kStpt: flags |= ICP_STPT_ARROW | ICP_HOLD; break;
    case kMark:
      // With the arrow left on, StepKey would move the steerpoint and never reach StepEwsProgram.
      flags &= ~ICP_STPT_ARROW;
      flags |= ICP_EWS_CH;
      ewsFace = kEwsControl;
      break;
    default: break;
  }
}

void ICPClass::MiscPage(int key) {
  if (key == kZero) {
    if (page == 0 && HarmAvailable()) {
      ClearStrings();
      page = kHarmPage;
      returnOverride = kList;
      flags |= ICP_HOLD;
    }
    return;
  }
  ClearStrings();
  page = key;
  returnOverride = kList;
  // The laser page takes typed digits, so it is opened without the hold that would swallow them.
  if (key != kCrus) flags |= ICP_HOLD;
}
