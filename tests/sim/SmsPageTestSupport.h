#pragma once
// The stores page tests' world: the MFD tests' player aircraft with a stores management system
// whose stations are set by hand (weapon type, class, count, name, rack), the stores page made on
// it, and the page drawn onto the recorder.
#include <memory>
#include <vector>

#include "MfdTestSupport.h"
#include "sim/airframe/AeroData.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/weapons/SMS.h"

namespace avionicstest {

// The avionics' fire control computer with the modes it is given and none of the store selection
// its mode entries make: the page's own selections stay visible.
class PageFireControl : public FireControlComputer {
 public:
  using FireControlComputer::FireControlComputer;
  void SetMasterMode(int mode) override { masterMode_ = mode; }
  void SetSubMode(int mode) override { subMode_ = mode; }
};

class SmsPageTest : public MfdTest {
 public:
  struct Store {
    int type, weaponClass, count;
    const char* name;
    int rack = 0;
    uint32_t flags = 0;
  };

 protected:
  void SetUp() override;
  void TearDown() override;
  // Stations 0.. of the SMS, replacing what it had; the current station becomes `current`.
  void Load(const std::vector<Store>& stations, int current = -1);
  // The page made for the SMS (as the SMS's page hooks make it).
  SmsDrawable& Page();
  // One frame of the page onto the recorder (cleared first), at the sim time.
  void Draw(uint32_t timeMs = 0x300);
  // The label texts of OSB n as drawn (one or two lines).
  std::vector<std::string> Label(int button) const;
  void Press(int button) { Page().PushButton(button, 1); }
  void Master(int mode) { fcc->SetMasterMode(mode); }

  SMSClass* sms = nullptr;
  std::unique_ptr<SmsDrawable> page;
  AuxAeroData aux;

 private:
  const AuxAeroData* savedAux_ = nullptr;
};

}  // namespace avionicstest
