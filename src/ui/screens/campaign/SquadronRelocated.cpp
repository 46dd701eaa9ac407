/*
 * Fills and shows a notice naming the player's squadron and its airbase, with the airbase marked
 * on a theater picture. ShowSquadronRelocated goes from the local session to the squadron and on
 * to its airbase, checks these together with the window and the handler, and only then writes
 * names, picture and mark, so a missing link leaves the window untouched. The window's group is
 * shown last, once its contents are set.
 */
#include "ui/screens/campaign/SquadronRelocated.h"

#include "campaign/Campaign.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kNoticeWindow = 6205, kSquadronName = 6206, kAirbaseName = 6207;
constexpr int32_t kTheaterBitmap = 40400, kAirbaseMark = 45221, kTheaterImage = 2, kIconResource = 565120001;
constexpr int kNameLength = 38;

void SetName(C_Window& window, int32_t id, CampBaseClass& entity) {
  char name[kNameLength + 1] = {};
  entity.GetName(name, sizeof name, 0);
  if (auto* text = dynamic_cast<C_Text*>(window.FindControl(id))) text->SetText(name);
}

C_ResEntry* IconOf(int index) {
  C_ResFile* file = gImageList != nullptr ? gImageList->GetImageRes(kIconResource) : nullptr;
  return file != nullptr ? file->Find(index) : nullptr;
}

}  // namespace

void ShowSquadronRelocated() {
  if (gCommsMgr != nullptr && gCommsMgr->InOnlineGame()) return;
  VortanSessionEntity* session = LocalSession();
  auto* squadron = session != nullptr ? dynamic_cast<SquadronClass*>(session->PlayerSquadron()) : nullptr;
  CampBaseClass* airbase = squadron != nullptr ? squadron->GetUnitAirbase() : nullptr;
  C_Window* window = screens::Find(kNoticeWindow);
  if (airbase == nullptr || !airbase->IsObjective() || window == nullptr || gMainHandler == nullptr) return;
  SetName(*window, kSquadronName, *squadron);
  SetName(*window, kAirbaseName, *airbase);
  if (auto* picture = dynamic_cast<C_Bitmap*>(window->FindControl(kTheaterBitmap)); picture != nullptr && gImageList != nullptr) {
    picture->SetImage(gImageList->GetImage(kTheaterImage));
  }
  if (auto* mark = dynamic_cast<C_Bitmap*>(window->FindControl(kAirbaseMark))) {
    // A larger theater is drawn at half the scale: 1024 / 6 and 2048 / 12 both give 170, so the
    // mark fits the same picture height.
    const int scale = TheCampaign.TheaterSizeY > 1024 ? 12 : 6;
    int16_t x = 0, y = 0;
    airbase->GetLocation(&x, &y);
    // The vertical axis is turned over, because map y grows upwards and window y downwards: with a
    // size of 1024 and y = 424 the mark lands at 600 / 6 = 100.
    mark->SetXY(x / scale, (TheCampaign.TheaterSizeY - y) / scale);
    mark->SetFlagBitOn(C_BIT_HCENTER | C_BIT_VCENTER);
    mark->SetImage(IconOf(ClassIconIndex(*airbase)));
  }
  gMainHandler->ShowGroup(window->GetGroup());
}
