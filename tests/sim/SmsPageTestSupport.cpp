/*
 * Builds the stores page tests' surroundings on top of the MFD fixture: an SMS and a fire control
 * computer put into the player's aircraft, stations filled from a plain list, and a page made on
 * first use. A frame drawn by the page lands in the recorder, from which the label texts are then
 * picked out by position.
 */
#include "SmsPageTestSupport.h"

#include <cmath>
#include <cstring>

#include "sim/airframe/Airframe.h"
#include "sim/weapons/WeaponStation.h"

namespace avionicstest {

void SmsPageTest::SetUp() {
  MfdTest::SetUp();
  SetLevel(3);
  const uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  const uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  auto stores = std::make_unique<SMSClass>(aircraft, ids, counts);
  sms = stores.get();
  aircraft->Sms = std::move(stores);
  aircraft->FCC = std::make_unique<PageFireControl>(aircraft, SMSBaseClass::kMaxHardpoints);
  fcc = static_cast<FireControlComputer*>(aircraft->FCC.get());
  fcc->SetSms(sms);
  fcc->SetMasterMode(FireControlComputer::Nav);
  // The airframe is lent this fixture's own aero data, so the former pointer is kept for TearDown,
  // which must put it back before the fixture goes.
  savedAux_ = aircraft->theAirframe->auxaeroData;
  aux.maxRippleCount = 12;
  aircraft->theAirframe->auxaeroData = &aux;
}

void SmsPageTest::TearDown() {
  // The page was made on the SMS, so it goes first, before the base class takes the surroundings
  // down.
  page.reset();
  aircraft->theAirframe->auxaeroData = savedAux_;
  MfdTest::TearDown();
}

void SmsPageTest::Load(const std::vector<Store>& stations, int current) {
  sms->hardpoints.clear();
  for (const Store& s : stations) {
    auto station = std::make_unique<DetailedWeaponStation>();
    station->SetWeaponType(s.type);
    station->SetWeaponClass(s.weaponClass);
    station->weaponCount = static_cast<int16_t>(s.count);
    station->weaponId = s.type == wtNone ? 0 : 1;
    station->SetRackId(s.rack);
    StationWeaponData* data = station->GetWeaponData();
    std::strncpy(data->mnemonic, s.name, sizeof data->mnemonic);
    data->flags = s.flags;
    sms->hardpoints.push_back(std::move(station));
  }
  sms->numHardpoints = static_cast<int32_t>(stations.size());
  sms->curHardpoint = current;
  // A negative index leaves no current weapon type or class.
  if (current >= 0) {
    sms->curWeaponType = stations[static_cast<size_t>(current)].type;
    sms->curWeaponClass = stations[static_cast<size_t>(current)].weaponClass;
    sms->curWeaponCount = stations[static_cast<size_t>(current)].count;
  } else {
    sms->curWeaponType = wtNone;
    sms->curWeaponClass = SMSClass::kNoClass;
  }
}

SmsDrawable& SmsPageTest::Page() {
  if (page == nullptr) {
    page = std::make_unique<SmsDrawable>(sms);
    page->mfdIndex = 1;
  }
  return *page;
}

void SmsPageTest::Draw(uint32_t timeMs) {
  gSimElapsedMs = timeMs;
  display.Clear();
  Page().Display(&display);
}

std::vector<std::string> SmsPageTest::Label(int button) const {
  float x = 0.0f, y = 0.0f;
  DrawableClass::GetOsbPosition(button, &x, &y);
  std::vector<std::string> texts;
  for (const DrawCall& call : display.calls) {
    if (call.kind.rfind("text", 0) != 0 || call.v.size() < 2) continue;
    // The wider tolerance in y lets in both lines of a two-line label, while x has to match almost
    // exactly.
    if (std::fabs(call.v[0] - x) < 1e-4f && std::fabs(call.v[1] - y) < 0.051f) texts.push_back(call.text);
  }
  return texts;
}

}  // namespace avionicstest
