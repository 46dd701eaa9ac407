/*
 * Builds and takes down the world in which key commands are tested, and gives tests the helpers to
 * run a command and see what it did. SetUp hangs recording sensors and empty stores on the
 * aircraft, which owns them, while the fixture keeps plain pointers for the tests. Commands are
 * found by name, and their effects are read from the objects or from gCalls through TakeCalls.
 * Much of the state is global, so TearDown resets it before the base fixture goes.
 */
#include "SimKeysTestSupport.h"

#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/weapons/WeaponStation.h"

namespace keystest {

std::vector<std::string> gCalls;
bool SimKeysTest::recording = false;
int SimKeysTest::recordingToggles = 0;

namespace {
constexpr int32_t kPlayerControl = 0x10000;
}  // namespace

void SimKeysTest::SetUp() {
  AvionicsTest::SetUp();
  savedRealistic_ = IsRealisticAvionics();
  RegisterSimKeyCommands();
  aircraft->SetFlagNoDirty(kPlayerControl);
  // Zeroed ids and counts give stores without weapons; tests add their own.
  const uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  const uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  auto stores = std::make_unique<SMSClass>(aircraft, ids, counts);
  sms = stores.get();
  aircraft->Sms = std::move(stores);
  fcc->SetSms(sms);
  sms->drawable = &page;
  auto ownRadar = std::make_unique<RecordingRadar>(aircraft);
  radar = ownRadar.get();
  aircraft->AddSensor(std::move(ownRadar));
  auto ownRwr = std::make_unique<RecordingRwr>(aircraft);
  rwr = ownRwr.get();
  aircraft->AddSensor(std::move(ownRwr));
  auto ownHts = std::make_unique<RecordingHts>(aircraft);
  hts = ownHts.get();
  aircraft->AddSensor(std::move(ownHts));
  MfdDisplay[0] = left = new MFDClass(0, nullptr);
  MfdDisplay[1] = right = new MFDClass(1, nullptr);
  recording = false;
  recordingToggles = 0;
  SimHooks hooks = CurrentSimHooks();
  // The lambdas capture nothing, which is why the recorder's two fields are static.
  hooks.recording = [] { return recording; };
  hooks.toggleRecording = [] {
    recording = !recording;
    ++recordingToggles;
  };
  SetSimHooks(hooks);
  UserInputs = SimInputsClass{};
  gKeyboardControls = KeyboardControlState{};
  gSimKeys = SimKeyState{};
  // Cleared last, so calls made while the world was built do not show up in a test.
  gCalls.clear();
  SetNotBuiltYetTrace(true);
}

void SimKeysTest::TearDown() {
  SetNotBuiltYetTrace(false);
  SimHooks hooks = CurrentSimHooks();
  hooks.recording = nullptr;
  hooks.toggleRecording = nullptr;
  SetSimHooks(hooks);
  for (MFDClass*& mfd : MfdDisplay) {
    delete mfd;
    mfd = nullptr;
  }
  UserInputs = SimInputsClass{};
  gKeyboardControls = KeyboardControlState{};
  gSimKeys = SimKeyState{};
  // The page and the missile belong to the fixture, not to the stores, so the stores must let go
  // of both before the missile is destroyed.
  sms->drawable = nullptr;
  sms->curWeapon = nullptr;
  missile.reset();
  SetRealisticAvionics(savedRealistic_);
  AvionicsTest::TearDown();
}

void SimKeysTest::Call(const char* name, int state, int key) {
  KeyCommandCallback command = FindKeyCommand(name);
  // A failed assertion leaves only this helper; the calling test carries on.
  ASSERT_NE(command, nullptr) << name;
  command(key, state, nullptr);
}

void SimKeysTest::Press(const char* name, int key) { Call(name, KeyState::down, key); }

std::vector<std::string> SimKeysTest::TakeCalls() {
  std::vector<std::string> calls = std::move(gCalls);
  gCalls.clear();
  for (std::string& entry : TakeNotBuiltYetTrace()) calls.push_back(std::move(entry));
  return calls;
}

MissileClass* SimKeysTest::CurrentMissile(int weaponType) {
  missile = std::make_unique<MissileClass>(simtest::TypeOf(simtest::missileWeapon));
  // The plain pointer is taken before the move, since own is empty afterwards.
  auto own = std::make_unique<RecordingSeeker>(aircraft);
  seeker = own.get();
  missile->sensorArray[0] = std::move(own);
  missile->sensorCount = 1;
  sms->curWeapon = missile.get();
  sms->curWeaponType = weaponType;
  sms->mavTimer = -1.0f;
  sms->mavPower = 1;
  return missile.get();
}

LaserPodClass* SimKeysTest::GivePod() {
  auto own = std::make_unique<LaserPodClass>(5, aircraft);
  LaserPodClass* pod = own.get();
  aircraft->AddSensor(std::move(own));
  return pod;
}

void SimKeysTest::CarryBombs() {
  auto station = std::make_unique<DetailedWeaponStation>();
  station->SetWeaponType(FireControlComputer::wtMk82);
  station->SetWeaponClass(FireControlComputer::wcBomb);
  station->GetWeaponData()->domain = 0x2;  // air-to-ground
  station->weaponCount = 2;
  sms->hardpoints.clear();
  sms->hardpoints.push_back(std::move(station));
  // Has to match the length of hardpoints, which was just replaced as a whole.
  sms->numHardpoints = 1;
}

void SimKeysTest::Realistic(bool on) { SetRealisticAvionics(on); }

void SimKeysTest::OnGround(bool on) {
  // The aircraft's flag and the airframe's InAir bit say opposite things and must change together.
  if (on) {
    aircraft->SetFlagNoDirty(SimFlag::onGround);
    aircraft->theAirframe->flags &= ~AirframeClass::InAir;
  } else {
    aircraft->UnSetFlagNoDirty(SimFlag::onGround);
    aircraft->theAirframe->flags |= AirframeClass::InAir;
  }
}

}  // namespace keystest
