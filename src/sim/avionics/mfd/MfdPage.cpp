/*
 * Gives the MFD-owned pages their common base, makes them by number and handles the page buttons
 * used without realistic avionics. A page knows its MFD only by mfdIndex, and reaches the platform
 * through the MfdDisplay table.
 */
#include <memory>

#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/avionics/mfd/NavPodPages.h"
#include "sim/avionics/mfd/VideoMfd.h"

void MfdPage::DisplayInit(ImageBuffer* image) { MakeOwnDisplay(image, kGreen); }

SimVehicleClass* MfdPage::MfdPlatform() const {
  if (mfdIndex < 0 || mfdIndex >= MFDClass::kMfds || MfdDisplay[mfdIndex] == nullptr) return nullptr;
  return MfdDisplay[mfdIndex]->platform;
}

// The flag lives in the page, so each page reports a missing radar for itself.
bool MfdPage::HasRadar(const char* source) { return mfdpage::PlayerHasRadar(source, radarReported_); }

// Makes pages 0 to 8, and the caller owns the result. Higher numbers give null because those
// displays belong to the aircraft.
std::unique_ptr<DrawableClass> MakeMfdPage(int page) {
  switch (page) {
    case MFDClass::BLANK: return std::make_unique<BlankMfd>();
    case MFDClass::MENU: return std::make_unique<MenuMfd>();
    case MFDClass::TFR: return std::make_unique<TfrMfd>();
    case MFDClass::FLIR: return std::make_unique<FlirMfd>();
    case MFDClass::TEST: return std::make_unique<TestMfd>();
    case MFDClass::DTE: return std::make_unique<DteMfd>();
    case MFDClass::FLCS: return std::make_unique<FlcsMfd>();
    case MFDClass::WPN: return std::make_unique<WpnMfd>();
    case MFDClass::TGP: return std::make_unique<TgpMfd>();
    default: return nullptr;
  }
}

void BasicPageButton(int button, int mfd) {
  int page = -1;
  switch (button) {
    case 1: page = MFDClass::HSD; break;
    case 2: page = MFDClass::FCR; break;
    case 3: page = MFDClass::SMS; break;
    case 11: page = MFDClass::RWR; break;
    case 12: page = MFDClass::HUD; break;
    default: return;
  }
  if (mfd < 0 || mfd >= MFDClass::kMfds || MfdDisplay[mfd] == nullptr) return;
  const MFDClass* other = OtherFrontMfd(mfd);
  // The press is dropped when the other front MFD already shows the page.
  if (other != nullptr && other->mode == page) return;
  MfdDisplay[mfd]->SetNewMode(page);
}
