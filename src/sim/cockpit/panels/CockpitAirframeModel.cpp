// The player's own airframe seen from the 2D cockpit: a model of the aircraft drawn around the
// eye after the scene, under the panels whose airframe flag asks for it (looking back at the tail
// or down at a wing), with the stores hanging on it at the higher airframe details.
#include <array>
#include <utility>
#include <vector>

#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "vortlib/entities/GameTypes.h"

namespace {

// The model's switches: 7 the airframe itself, 3 the cue marks; 6 to 8 follow the player's.
constexpr int kAirframeSwitch = 7;
constexpr int kCueSwitch = 3;
constexpr float kModelScale = 10.0f;

// The player's degrees of freedom each of the model's 42 takes (its first two mirrored).
constexpr std::array<int, 42> kPlayerDOFs = {0,  1,  2,  3,  4,  9,  10, 15, 16, 17, 18, 30, 28, 29,
                                             40, 42, 43, 44, 0,  1,  6,  7,  8,  9,  10, 11, 12, 13,
                                             14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

int TeamTextureSet(int team) {
  switch (team) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 1;
    default: return 2;
  }
}

// What hangs on a hardpoint as one model: its rack (with the stores on the rack's own slots), else
// its pod, else its first store.
DrawableBSP* HardpointModel(const WeaponStation& station) {
  SimDrawable* drawable = station.GetRackDrawable();
  if (drawable == nullptr) drawable = station.GetPodDrawable();
  if (drawable == nullptr && station.weapons != nullptr) drawable = station.weapons->Drawable();
  return dynamic_cast<DrawableBSP*>(drawable);
}

// The stores attached to the model's slots for one draw, detached again when it ends.
class AttachedStores {
 public:
  AttachedStores(DrawableBSP& model, const SMSBaseClass* stores) : model_(model) {
    if (stores == nullptr) return;
    for (int n = 1; n < stores->NumHardpoints(); ++n) {
      const WeaponStation* station = stores->Hardpoint(n);
      DrawableBSP* child = station != nullptr ? HardpointModel(*station) : nullptr;
      if (child == nullptr) continue;
      model_.AttachChild(child, n - 1);
      attached_.push_back({child, n - 1});
    }
  }
  ~AttachedStores() {
    for (const auto& [child, slot] : attached_) model_.DetachChild(child, slot);
  }
  AttachedStores(const AttachedStores&) = delete;
  AttachedStores& operator=(const AttachedStores&) = delete;

 private:
  DrawableBSP& model_;
  std::vector<std::pair<DrawableBSP*, int>> attached_;
};

// The camera at the model's origin with the view's rotation and object textures on, both put back
// when the draw ends.
class EyeAtModel {
 public:
  explicit EyeAtModel(RenderOTW& scene) : scene_(scene), textures_(scene.ObjectTextures()) {
    const double* position = scene.CameraPosition();
    for (int i = 0; i < 3; ++i) position_[i] = position[i];
    const auto* rotation = scene.CameraRotation();
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) rotation_[r][c] = rotation[r][c];
    }
    scene_.SetObjectTextureState(true);
    constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
    scene_.SetCamera(kOrigin, rotation_);
  }
  ~EyeAtModel() {
    scene_.SetCamera(position_, rotation_);
    scene_.SetObjectTextureState(textures_);
  }
  EyeAtModel(const EyeAtModel&) = delete;
  EyeAtModel& operator=(const EyeAtModel&) = delete;

 private:
  RenderOTW& scene_;
  bool textures_;
  double position_[3] = {};
  float rotation_[3][3] = {};
};

}  // namespace

void CockpitManager::SetRenderer(Render2D* renderer) {
  renderer_ = renderer;
  scene_ = dynamic_cast<RenderOTW*>(renderer);
}

std::unique_ptr<DrawableBSP> CreateAirframeModel(int objectId, int teamObjectId, int gameType, int team) {
  const bool dogfight = gameType == GameType::dogfight;
  auto model = std::make_unique<DrawableBSP>(dogfight ? teamObjectId : objectId, Tpoint{0.0f, 0.0f, 0.0f},
                                             Pmatrix::Identity(), 1.0f);
  if (!model->instance.Drawable()) return nullptr;
  if (dogfight) model->SetTextureSet(TeamTextureSet(team));
  model->SetScale(kModelScale);
  return model;
}

void CockpitManager::DrawAirframeModel() {
  if (active_ == nullptr || is2D_ == 0 || airframeModel_ == nullptr) return;
  DrawableBSP& model = *airframeModel_;
  const bool airframe = active_->airframe != 0;
  const float detail = gPlayerOptions.AirframeDetail;
  const bool showAirframe = airframe && detail >= 1.0f;
  const bool showCues = gPlayerOptions.CueSetting == 2 || gPlayerOptions.CueSetting == 3;
  model.SetSwitchMask(kAirframeSwitch, showAirframe ? 1u : 0u);
  model.SetSwitchMask(kCueSwitch, showCues ? 1u : 0u);
  if (!showAirframe && !showCues) return;

  if (scene_ != nullptr) {
    const EyeAtModel eye(*scene_);
    const auto* stores = ownship_ != nullptr ? dynamic_cast<const SMSBaseClass*>(ownship_->GetSMS()) : nullptr;
    const bool withStores = airframe && detail >= 1.5f && stores != nullptr && stores->NumHardpoints() > 1;
    const AttachedStores attached(model, withStores ? stores : nullptr);
    model.Draw(scene_);
  }
  if (ownship_ == nullptr) return;
  for (size_t i = 0; i < kPlayerDOFs.size(); ++i) {
    const float value = ownship_->GetDOFValue(kPlayerDOFs[i]);
    model.SetDOFangle(static_cast<int>(i), i < 2 ? -value : value);
  }
  for (const int n : {6, 7, 8}) model.SetSwitchMask(n, ownship_->GetSwitch(n));
}
