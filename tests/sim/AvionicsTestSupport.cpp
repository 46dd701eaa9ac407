/*
 * Puts a player's fighter and its HUD in a known state and records what the HUD draws, so a test
 * can check positions, texts or a whole log without a screen. SetUp installs the hooks, then makes
 * the aircraft and the HUD; a test shapes the state with Fly and the fake stores and radar, calls
 * Frame and reads the recorder. Drawing calls pass through Add, which stores them with the
 * transform in force, and Log turns them into text for ExpectGolden. Hooks, HUD, options and light
 * level are globals, so SetUp and TearDown must keep one test's values from reaching the next.
 */
#include "AvionicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/PlayerOptions.h"
#include "sim/avionics/Avionics.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimVehicleHooks.h"

namespace avionicstest {

namespace {

constexpr float kCharWidth = 0.02f, kTextHeight = 0.05f;
constexpr float kKnotsToFps = 1.6878099f;
constexpr float kDegToRad = 0.017453293f;

// The hook lambdas capture nothing, so they reach the ICP and the light level through these
// globals. SetUp creates the ICP and TearDown deletes it.
ICPClass* gTestIcp = nullptr;
float gTestAmbient = 0.3f;

// Four places, without a negative zero.
std::string Number(float v) {
  char text[32];
  // Values that would round to zero lose their sign: -0.00004 would otherwise print as -0.0000 and
  // differ from a golden file's 0.0000.
  if (std::fabs(v) < 0.00005f) v = 0.0f;
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

}  // namespace

// The recorder.

void DrawCall::Viewport(float x, float y, float* outX, float* outY) const {
  *outX = x * transform.r00 + y * transform.r01 + transform.originX;
  *outY = x * transform.r10 + y * transform.r11 + transform.originY;
}

std::string DrawCall::Format() const {
  std::string line = kind;
  for (const float value : v) line += " " + Number(value);
  if (!text.empty() || kind.rfind("text", 0) == 0) line += " \"" + text + "\"";
  if (style != 0) line += " style " + std::to_string(style);
  if (transform.originX != 0.0f || transform.originY != 0.0f) {
    line += " @ " + Number(transform.originX) + " " + Number(transform.originY);
  }
  if (transform.r00 != 1.0f || transform.r01 != 0.0f || transform.r10 != 0.0f || transform.r11 != 1.0f) {
    line += " rot " + Number(transform.r00) + " " + Number(transform.r01) + " " + Number(transform.r10) + " " +
            Number(transform.r11);
  }
  return line;
}

RecordingDisplay::RecordingDisplay(int width, int height) {
  xRes = width;
  yRes = height;
  Setup();
}

void RecordingDisplay::Add(const char* kind, std::vector<float> v, const char* text, int style) {
  DrawCall call;
  call.kind = kind;
  call.v = std::move(v);
  if (text != nullptr) call.text = text;
  call.style = style;
  SaveTransform(&call.transform);
  GetViewport(&call.viewport[0], &call.viewport[1], &call.viewport[2], &call.viewport[3]);
  call.colour = colour_;
  // A line's four numbers give two points and so four pixel values. Other kinds give their first
  // pair alone, since a radius, an angle or nothing may follow it; a triangle has just its first
  // corner in pixels.
  const size_t pairs = call.kind == "line" || call.kind == "point" ? call.v.size() / 2 : 1;
  for (size_t i = 0; i < pairs && 2 * i + 1 < call.v.size(); ++i) {
    float px = 0.0f, py = 0.0f;
    ToPixels(call.v[2 * i], call.v[2 * i + 1], &px, &py);
    call.pixels.insert(call.pixels.end(), {px, py});
  }
  calls.push_back(std::move(call));
}

void RecordingDisplay::Point(float x, float y) { Add("point", {x, y}); }
void RecordingDisplay::Line(float x0, float y0, float x1, float y1) { Add("line", {x0, y0, x1, y1}); }
void RecordingDisplay::Circle(float x, float y, float r) { Add("circle", {x, y, r}); }
void RecordingDisplay::Arc(float x, float y, float r, float start, float end) { Add("arc", {x, y, r, start, end}); }
void RecordingDisplay::TextTopLeft(float x, float y, const char* t, int s) { Add("text-top-left", {x, y}, t, s); }
void RecordingDisplay::TextTopRight(float x, float y, const char* t, int s) { Add("text-top-right", {x, y}, t, s); }
void RecordingDisplay::TextMiddleLeft(float x, float y, const char* t, int s) { Add("text-middle-left", {x, y}, t, s); }
void RecordingDisplay::TextMiddleRight(float x, float y, const char* t, int s) { Add("text-middle-right", {x, y}, t, s); }
void RecordingDisplay::TextTopCentre(float x, float y, const char* t, int s) { Add("text-top-centre", {x, y}, t, s); }
void RecordingDisplay::TextMiddleCentre(float x, float y, const char* t, int s) {
  Add("text-middle-centre", {x, y}, t, s);
}
void RecordingDisplay::TextBottomLeft(float x, float y, const char* t, int s) { Add("text-bottom-left", {x, y}, t, s); }
void RecordingDisplay::TextBottomRight(float x, float y, const char* t, int s) { Add("text-bottom-right", {x, y}, t, s); }
void RecordingDisplay::TextBottomCentre(float x, float y, const char* t, int s) {
  Add("text-bottom-centre", {x, y}, t, s);
}
void RecordingDisplay::Triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
  Add("triangle", {x0, y0, x1, y1, x2, y2});
}

float RecordingDisplay::TextWidth(const char* text) {
  return text != nullptr ? kCharWidth * static_cast<float>(std::strlen(text)) : 0.0f;
}
float RecordingDisplay::CharWidth(const char*) { return kCharWidth; }
float RecordingDisplay::TextHeight(const char*) { return kTextHeight; }

std::string RecordingDisplay::Log() const {
  std::string log;
  for (const DrawCall& call : calls) log += call.Format() + "\n";
  return log;
}

// The pointers lead into calls: another drawing call may move the vector and Clear empties it, so
// use them before the next Frame.
std::vector<const DrawCall*> RecordingDisplay::Texts(const std::string& text) const {
  std::vector<const DrawCall*> found;
  for (const DrawCall& call : calls) {
    if (call.kind.rfind("text", 0) == 0 && call.text == text) found.push_back(&call);
  }
  return found;
}

// End points are compared after the line's own origin and rotation, so the expected values are
// viewport coordinates. A line that fits in both directions still counts once; a line drawn twice
// counts twice.
int RecordingDisplay::CountLines(float x0, float y0, float x1, float y1, float tolerance) const {
  auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
  int count = 0;
  for (const DrawCall& call : calls) {
    if (call.kind != "line") continue;
    float ax, ay, bx, by;
    call.Viewport(call.v[0], call.v[1], &ax, &ay);
    call.Viewport(call.v[2], call.v[3], &bx, &by);
    const bool forward = near(ax, x0) && near(ay, y0) && near(bx, x1) && near(by, y1);
    const bool backward = near(ax, x1) && near(ay, y1) && near(bx, x0) && near(by, y0);
    if (forward || backward) ++count;
  }
  return count;
}

// The stores.

FakeStores::FakeStores(SimVehicleClass* owner, std::vector<Station> list) : SimStores(owner), stations(std::move(list)) {
  weaponType_ = FireControlComputer::wtNone;
}

int FakeStores::CurWeaponClass() const {
  return current >= 0 ? stations[static_cast<size_t>(current)].weaponClass : static_cast<int>(FireControlComputer::wcNone);
}

// The first station of the class with stores left becomes current and the result is 1. Otherwise
// the result is 0 and the selection is dropped, except that keep 0 picks an empty station of the
// class: with empty ones at 0 and 1, current becomes 1, as the loop runs on to the last match.
int FakeStores::FindWeaponClass(int weaponClass, int keep) {
  for (size_t i = 0; i < stations.size(); ++i) {
    if (stations[i].weaponClass == weaponClass && stations[i].count > 0) {
      current = static_cast<int>(i);
      return 1;
    }
  }
  current = -1;
  if (keep == 0) {
    for (size_t i = 0; i < stations.size(); ++i) {
      if (stations[i].weaponClass == weaponClass) current = static_cast<int>(i);
    }
  }
  return 0;
}

// Unlike the search by class, a failed search by type leaves the current station as it was.
int FakeStores::FindWeaponType(int type) {
  for (size_t i = 0; i < stations.size(); ++i) {
    if (stations[i].type == type && stations[i].count > 0) {
      current = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

int FakeStores::GetCurrentWeaponType() const { return current >= 0 ? stations[static_cast<size_t>(current)].type : 0; }

bool FakeStores::HasCurrentWeapon() const { return current >= 0 && stations[static_cast<size_t>(current)].count > 0; }

int FakeStores::CurWeaponCount() const { return current >= 0 ? stations[static_cast<size_t>(current)].count : -1; }

// The id is ignored. The weapon type changes only after a loaded station was found, so a failed
// selection leaves both type and station alone.
void FakeStores::SelectSrmById(int) {
  if (FindWeaponType(FireControlComputer::wtAim9) != 0) weaponType_ = FireControlComputer::wtAim9;
}

void FakeStores::SelectMrmById(int) {
  if (FindWeaponType(FireControlComputer::wtAim120) != 0) weaponType_ = FireControlComputer::wtAim120;
}

// The fixture.

void AvionicsTest::SetUp() {
  AircraftTest::SetUp();
  SimVehicleHooks vehicleHooks;
  AddAvionicsVehicleHooks(vehicleHooks);
  SetSimVehicleHooks(vehicleHooks);
  gTestIcp = new ICPClass;
  AvionicsHooks hooks;
  hooks.upFrontControls = [] { return gTestIcp; };
  hooks.ilsInvalid = [] { return false; };
  hooks.hudFont = [] { return -1; };
  hooks.mfdFont = [] { return -1; };
  gTestAmbient = 0.3f;
  hooks.ambientLight = [] { return gTestAmbient; };
  SetAvionicsHooks(hooks);
  SetLevel(1);
  aircraft = Airborne(0);
  MakePlayer(aircraft);
  aircraft->currentPower = AircraftClass::kPowerMainGen;
  aircraft->powerSwitches = 0xFFFFFFFFu;
  aircraft->insFlags = 0x200 | 0x400;
  fcc = dynamic_cast<FireControlComputer*>(aircraft->GetFCC());
  // A failure here leaves SetUp before the HUD is made. gtest then skips the test body but still
  // runs TearDown, where deleting a null HUD does nothing.
  ASSERT_NE(fcc, nullptr);
  TheHud = new HudClass;
  hud = TheHud;
  hud->SetOwnship(aircraft);
  Fly(0.0f, 0.0f, 0.0f, 0.0f, 350.0f, 10000.0f);
}

// The HUD goes first, while the hooks and the aircraft it was set on still exist. The ICP goes
// last, because the hook that hands it out is in force until the empty hooks replace it.
void AvionicsTest::TearDown() {
  delete TheHud;
  TheHud = nullptr;
  hud = nullptr;
  delete gNavigationSys;
  gNavigationSys = nullptr;
  SetAvionicsHooks(AvionicsHooks{});
  SetSimVehicleHooks(SimVehicleHooks{});
  SetLevel(0);
  AircraftTest::TearDown();
  delete gTestIcp;
  gTestIcp = nullptr;
}

// The aircraft owns the stores and the computer gets a plain pointer, so both are set together. A
// second call replaces the first stores, and the pointer returned for those must not be used
// again.
FakeStores* AvionicsTest::GiveStores(std::vector<FakeStores::Station> stations) {
  auto stores = std::make_unique<FakeStores>(aircraft, std::move(stations));
  FakeStores* raw = stores.get();
  aircraft->Sms = std::move(stores);
  fcc->SetSms(raw);
  return raw;
}

FakeRadar* AvionicsTest::GiveRadar() {
  auto radar = std::make_unique<FakeRadar>();
  FakeRadar* raw = radar.get();
  aircraft->AddSensor(std::move(radar));
  return raw;
}

// Writes the state straight into the airframe without running a flight model, so the values need
// not agree: pitch is not derived from flight path and angle of attack. The airspeed serves as
// calibrated and true speed alike, whatever the altitude.
void AvionicsTest::Fly(float gammaDegrees, float pitchDegrees, float rollDegrees, float alphaDegrees, float kias,
                       float altitude, float gear) {
  AirframeClass& af = *aircraft->theAirframe;
  const float speed = kias * kKnotsToFps;
  const float gamma = gammaDegrees * kDegToRad;
  af.gmma = gamma;
  af.alpha = alphaDegrees;
  af.beta = 0.0f;
  af.vcas = kias;
  af.vt = speed;
  // Mach for a fixed speed of sound in ft/s: 350 knots are 590.7 ft/s, which gives 0.529.
  af.mach = speed / 1116.0f;
  af.nzcgb = 1.0f;
  af.gearPos = gear;
  af.sigma = 0.0f;
  af.rpm = 0.9f;
  aircraft->SetPosition(1000.0, 2000.0, -altitude);
  aircraft->SetYPR(0.0f, pitchDegrees * kDegToRad, rollDegrees * kDegToRad);
  // Yaw is 0, so the velocity has no y part, and z points down. At 350 knots in a 30 degree climb
  // it is 511.6 ft/s along x and -295.4 along z.
  aircraft->SetDelta(speed * std::cos(gamma), 0.0f, -speed * std::sin(gamma));
}

void AvionicsTest::SetAmbientLight(float level) { gTestAmbient = level; }

void AvionicsTest::SetLevel(int level) {
  gPlayerOptions.AvionicsLevel = level;
  SetRealisticAvionics(level == 3);
}

void AvionicsTest::Frame(uint32_t timeMs) {
  // The time is set before drawing because the blinking follows it, and the log is cleared so that
  // it holds this frame alone.
  gSimElapsedMs = timeMs;
  display.Clear();
  hud->Display(&display);
}

// Golden files.

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(AVIONICS_GOLDEN) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectGolden(const std::string& name, const std::string& log) {
  if (std::getenv("CALIX_WRITE_GOLDEN") != nullptr) {
    std::ofstream(std::string(AVIONICS_GOLDEN) + "/" + name) << log;
    return;
  }
  const std::string golden = ReadGolden(name);
  // An empty golden file counts as missing too. The assertion leaves this function only, so the
  // calling test goes on.
  ASSERT_FALSE(golden.empty()) << name << " is missing";
  EXPECT_EQ(log, golden) << name;
}

}  // namespace avionicstest
