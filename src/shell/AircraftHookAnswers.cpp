#include "shell/AircraftHookAnswers.h"

#include "app/PlayerOptions.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/InstantAction.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/input/ForceFeedback.h"
#include "ui/screens/data/CampaignDifficulty.h"

namespace {

// The up-front controls' master mode buttons by their cockpit button ids.
constexpr int kNavButton = 1012, kAirToAirButton = 1013, kAirToGroundButton = 1014;
// The gun's force-feedback effect: the one number no other effect of the program plays.
constexpr int kGunEffect = 0;

int IcpKeyOf(int button) {
  switch (button) {
    case kNavButton: return ICPClass::kNavMode;
    case kAirToAirButton: return ICPClass::kAAMode;
    case kAirToGroundButton: return ICPClass::kAGMode;
    default: return 0;
  }
}

void PressIcpButton(int button) {
  ICPClass* icp = OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->Icp() : nullptr;
  const int key = IcpKeyOf(button);
  if (icp != nullptr && key != 0) icp->HandleButton(key);
}

void GunEffect(bool on) {
  if (on) {
    JoystickPlayEffect(kGunEffect, 0);
  } else {
    JoystickStopEffect(kGunEffect);
  }
}

// The old model leaves the scene (the display deletes it) and the visual's model takes its place.
void ReplaceDrawable(SimBaseClass* aircraft, int visualId) {
  if (aircraft->Drawable() != nullptr) simhook::RemoveObject(aircraft);
  aircraft->SetDrawable(nullptr);
  OTWDriver.CreateDrawableBSP(aircraft, visualId, OTWDriver.GetObjectScale());
  if (auto* model = dynamic_cast<DrawableObject*>(aircraft->Drawable())) OTWDriver.InsertObject(model);
}

}  // namespace

void AddAircraftHookAnswers(AircraftHooks& hooks) {
  hooks.pressIcpButton = &PressIcpButton;
  hooks.gunEffect = &GunEffect;
  hooks.replaceDrawable = &ReplaceDrawable;
  hooks.instantActionKind = [] { return IsIAAirMode() ? 0 : 1; };
  hooks.difficultyLevel = [] { return static_cast<int>(DifficultyFromOptions(gPlayerOptions).level); };
  hooks.landingScore = [](float score) {
    if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->RecordLandingScore(score);
  };
}
