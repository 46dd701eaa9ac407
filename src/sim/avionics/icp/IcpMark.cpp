// The MARK page (CNI page 3) and the data-link page: the current MARK and DLINK points of the
// navigation system, marking a point and the steps through either list, which the fire control
// computer's steerpoint processing carries out.
#include <cstdio>
#include <cstring>

#include "graphics/loader/TimeManager.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kRadarMark = 1, kOwnshipMark = 2;
constexpr uint32_t kBasicDLink = 0x2, kBasicMark = 0x4, kBasicStep = 0x100;
constexpr const char* kMarkKindNames[3] = {"NONE", "GM", "POS"};
constexpr int kIpPoint = 1, kTargetPoint = 2;

const char* MarkKindName(int kind) { return kind >= 0 && kind < 3 ? kMarkKindNames[kind] : ""; }

// The step request of a previous/next key; other keys leave it.
void RequestStep(const AircraftClass* ownship, int key) {
  SimFireControl* fcc = ownship != nullptr ? ownship->GetFCC() : nullptr;
  if (fcc == nullptr) return;
  if (key == ICPClass::kPrevious) fcc->steerpointRequest = SimFireControl::kSteerpointPrevious;
  if (key == ICPClass::kNext) fcc->steerpointRequest = SimFireControl::kSteerpointNext;
}

}  // namespace

void ICPClass::DrawMarkPage() {
  ClearStrings();
  if (gNavigationSys == nullptr) return;
  int kind = 0;
  char latitude[40] = {}, longitude[40] = {};
  gNavigationSys->GetMarkPoint(&kind, latitude, longitude);
  char text[40];
  const int number = gNavigationSys->GetMarkIndex() + 1;
  if (kind == 0) {
    std::snprintf(text, sizeof text, "MARK %2d", number);
    WriteDED(0, 12, text);
    WriteDED(2, 7, "NO MARK DATA");
    WriteDED(3, 7, "ENTR TO SET");
    return;
  }
  std::snprintf(text, sizeof text, "MARK %2d  %s", number, MarkKindName(kind));
  WriteDED(0, 10, text);
  WriteDED(2, 2, latitude);
  WriteDED(3, 2, longitude);
}

void ICPClass::SetMark() {
  if (ownship_ == nullptr || gNavigationSys == nullptr) return;
  const auto time = static_cast<CampaignTime>(TheTimeManager.timeOfDay);
  if (icphook::FrontMfdGroundRadar()) {
    float x = 0.0f, y = 0.0f;
    if (!icphook::GroundAimPoint(ownship_, &x, &y)) return;
    gNavigationSys->SetMarkPoint(kRadarMark, x, y, simhook::GroundLevel(x, y), time);
  } else {
    gNavigationSys->SetMarkPoint(kOwnshipMark, static_cast<float>(ownship_->XPos()),
                                 static_cast<float>(ownship_->YPos()), static_cast<float>(ownship_->ZPos()), time);
  }
  basicRefresh |= kBasicMark;
}

void ICPClass::StepMark(int key) {
  RequestStep(ownship_, key);
  basicRefresh |= kBasicStep | kBasicMark;
}

void ICPClass::DrawDLinkPage() {
  ClearStrings();
  if (gNavigationSys == nullptr) return;
  DLinkPointText point;
  gNavigationSys->GetDLinkPoint(&point);
  char text[64];
  const auto centred = [this](int row, const char* line) {
    WriteDED(row, (kTextColumns - static_cast<int>(std::strlen(line))) / 2, line);
  };
  if (point.kind == 0) {
    std::snprintf(text, sizeof text, "DLINK %2d", point.index + 1);
    WriteDED(0, 10, text);
    WriteDED(1, 5, "NO DLINK DATA");
    return;
  }
  if ((point.kind == kIpPoint || point.kind == kTargetPoint) && point.bearing[0] != '\0' && point.distance[0] != '\0') {
    std::snprintf(text, sizeof text, "DLINK %2d", point.index + 1);
    WriteDED(0, 10, text);
    std::snprintf(text, sizeof text, "PRI %-8s THR %-8s", point.priority, point.threat);
    centred(1, text);
    std::snprintf(text, sizeof text, "IP-TGT %3s* %4sNM", point.bearing, point.distance);
    centred(2, text);
    return;
  }
  std::snprintf(text, sizeof text, "DLINK %2d  %-5s", point.index + 1, point.name);
  WriteDED(0, 10, text);
  std::snprintf(text, sizeof text, "PRI %-8s  THR %-8s", point.priority, point.threat);
  centred(2, text);
}

void ICPClass::StepDLink(int key) {
  RequestStep(ownship_, key);
  basicRefresh |= kBasicStep | kBasicDLink;
  if (key == kPrevious || key == kNext) dlinkStepPending_ = true;
}

// The page is drawn when it opens and otherwise keeps its rows; after a step it is drawn on the
// passes until the fire control computer has taken the step, so the stepped point shows.
void ICPClass::RedrawSteppedDLink() {
  if (!dlinkStepPending_) return;
  DrawDLinkPage();
  const SimFireControl* fcc = ownship_ != nullptr ? ownship_->GetFCC() : nullptr;
  if (fcc == nullptr || (fcc->steerpointRequest != SimFireControl::kSteerpointNext &&
                         fcc->steerpointRequest != SimFireControl::kSteerpointPrevious)) {
    dlinkStepPending_ = false;
  }
}
