/*
 * Sets up the helicopter object, answers questions about its flight state and passes flight events
 * on to its brain. A new object starts without brain, model or route, so the accessors and
 * forwarding methods here test for them and fall back to zero or to doing nothing. Ground height
 * comes from a table keyed by the vehicle type of the campaign unit. Objects are made through the
 * factory that the registration function installs, which must happen before the sim asks for a
 * helicopter.
 */
#include "sim/helicopter/Helicopter.h"

#include <new>

#include "app/ConfigVars.h"
#include "campaign/units/base/Unit.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/input/SimInputs.h"
#include "sim/helicopter/HeliBrain.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

struct GroundHeightEntry {
  int vehicleType;
  // A pointer rather than a copy, so a lookup reads the variable's value at that moment.
  const float* height;
};

// The built-in helicopter types and their ground heights.
const GroundHeightEntry kGroundHeights[] = {
    {594, &g_fGH_AH1},    {595, &g_fGH_AH66},   {598, &g_fGH_CH53},  {620, &g_fGH_CH46},  {605, &g_fGH_MI26},
    {606, &g_fGH_MI28},   {608, &g_fGH_MI8},    {495, &g_fGH_AH64},  {655, &g_fGH_AH64D}, {501, &g_fGH_CH47},
    {365, &g_fGH_KA50},   {600, &g_fGH_MD500},  {601, &g_fGH_MI24},  {612, &g_fGH_OH58D}, {637, &g_fGH_UH1N},
    {1861, &g_fGH_UH1N},  {1862, &g_fGH_UH1N},  {638, &g_fGH_UH60L},
};

}  // namespace

// The qualified name shows that, during construction, a derived class's override would not be
// reached.
HelicopterClass::HelicopterClass(uint16_t type) : SimVehicleClass(type) { HelicopterClass::InitData(); }

HelicopterClass::~HelicopterClass() = default;

void HelicopterClass::InitData() {
  SimVehicleClass::InitData();
  hBrain.reset();
  theBrain.reset();
  gunTrigger = 0;
  gun = nullptr;
  curWaypoint = firstWaypoint = nullptr;
  heliModel.reset();
  SetSwitch(0, 1);
  SetDOF(2, 0.0f);
  SetDOF(4, 0.0f);
  if (simhook::Recording()) RecordSwitchZero();
}

// Once the helicopter is exploding or dead, further hits have no effect.
void HelicopterClass::ApplyDamage(const DamageMsg& message) {
  if (IsDead() || IsExploding()) return;
  SimVehicleClass::ApplyDamage(message);
}

float HelicopterClass::GetMass() const { return heliModel != nullptr ? heliModel->GetMass() : 0.0f; }
float HelicopterClass::GetGamma() const { return heliModel != nullptr ? heliModel->gmma : 0.0f; }
float HelicopterClass::GetSigma() const { return heliModel != nullptr ? heliModel->sigma : 0.0f; }
float HelicopterClass::GetMu() const { return heliModel != nullptr ? heliModel->mu : 0.0f; }

void HelicopterClass::GetDmx(float out[3][3]) const {
  const float* m = Dmx();
  // Nine values in row order: element 5 goes to row 1, column 2.
  for (int i = 0; i < 9; ++i) out[i / 3][i % 3] = m[i];
}

float HelicopterClass::GetGroundHeight() const {
  const auto* unit = dynamic_cast<const UnitClass*>(GetCampaignObject());
  if (unit == nullptr) return g_fGH_OTHER;
  // The type in slot 0 stands for the whole unit.
  const int type = unit->GetSlotVehicleType(0);
  for (const GroundHeightEntry& entry : kGroundHeights)
    if (entry.vehicleType == type) return *entry.height;
  return g_fGH_OTHER;
}

void HelicopterClass::CheckLead() {
  if (hBrain != nullptr) hBrain->CheckLead();
  const auto* unit = dynamic_cast<const CampBaseClass*>(GetCampaignObject());
  // In a unit of more than four, indexes 0, 5 and 10 are passed over while 1 to 4 and 6 to 9 are
  // marked. The mark is not taken back here.
  if (unit != nullptr && unit->CountComponents() > 4 && formationIndex % 5 != 0) isFormationMember = 1;
}

void HelicopterClass::JoinFlight(int value) {
  if (hBrain != nullptr) hBrain->JoinFlight(value);
}

void HelicopterClass::ReceiveOrders(const VuMessage* message) {
  const auto* order = dynamic_cast<const WingmanMsg*>(message);
  if (hBrain != nullptr && order != nullptr) hBrain->HandleOrder(static_cast<int>(order->command));
}

void RegisterHelicopterFactory() {
  // Starts from the current set, so the factories of the other vehicle kinds survive.
  SimVehicleFactories factories = CurrentSimVehicleFactories();
  factories.helicopter = [](uint16_t type) -> SimVehicleClass* { return new (std::nothrow) HelicopterClass(type); };
  SetSimVehicleFactories(factories);
}
