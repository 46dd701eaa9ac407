#pragma once
// A special effect: a short-lived object of the out-the-window scene (an explosion, a puff of
// smoke, a fire, a flying fragment, a tracer, a splash, a distant battle, a falling wreck, or a
// deferred pair of game messages). A creator builds one with a constructor below and hands it to
// the driver (QueueSfx); the driver then owns it: it starts it, runs it once per display frame and
// destroys it when its run reports the end. While it lives an effect owns up to four drawables and
// may hold a sim object; at its emission times it creates further effects.
//
// Constructors run on the creator's thread and count the effect into the budget (SfxLimits.h);
// nothing is shown until the start. Start, Exec, EndEffect and destruction run on the sim loop's
// display side.
#include <cstdint>

#include "graphics/otw/QueuedEffect.h"
#include "sim/sfx/limits/SfxLimits.h"

class DrawableBSP;
class DrawableObject;
class DrawableTracer;
class DrawableTrail;
class Drawable2D;
class RViewPoint;
class SimBaseClass;
class VortanMessage;

namespace sfxflag {
constexpr int32_t kMove = 0x1;
constexpr int32_t kGravity = 0x2;
constexpr int32_t kExplode = 0x4;
constexpr int32_t kCountDriven = 0x8;
constexpr int32_t kNoGroundTest = 0x10;
constexpr int32_t kBounceSoft = 0x20;
constexpr int32_t kBounceHard = 0x40;
constexpr int32_t kNoDescend = 0x80;
constexpr int32_t kFixedDrawables = 0x100;
constexpr int32_t kAimedShell = 0x200;
constexpr int32_t kLying = 0x4000000;
constexpr int32_t kTurnToSlope = 0x8000000;
constexpr int32_t kAtRest = 0x10000000;
constexpr int32_t kBounced = 0x20000000;
constexpr int32_t kWatched = 0x40000000;
constexpr int32_t kTumbling = static_cast<int32_t>(0x80000000u);
}  // namespace sfxflag

class SfxClass final : public QueuedEffect {
 public:
  // Position form: flags 0, no velocity.
  SfxClass(int type, const float position[3], float timeToLive, float scale);
  // General form.
  SfxClass(int type, int flags, const float position[3], const float velocity[3], float timeToLive, float scale);
  // Count form: flags 8, count capped at 100, emissions `interval` apart.
  SfxClass(int type, const float position[3], int count, float interval);
  // Count-vector form: the count form with a vector (a direction, a reach, a spread).
  SfxClass(int type, const float position[3], const float vector[3], int count, float interval);
  // Model form: the effect takes the model over (types 33 and 66).
  SfxClass(int type, const float position[3], const float velocity[3], DrawableBSP* model, float timeToLive,
           float scale);
  // Trail form (type 25): a trail already shown, taken over to fade out.
  SfxClass(float timeToLive, DrawableTrail* trail);
  // Entity form: owns the object (3, 4, 66), or holds a counted reference to a feature (100, 101,
  // whose flags argument is a slot of the feature's model).
  SfxClass(int type, int flags, SimBaseClass* entity, float timeToLive, float scale);
  // Tumbling form: the object rotates about a pivot and comes to rest at restPitch and restRoll.
  SfxClass(int type, int flags, SimBaseClass* entity, float timeToLive, float scale, const float offset[3],
           float restPitch, float restRoll);
  // Message form (type 105): both messages (either may be null) go out after up to 25 s.
  SfxClass(VortanMessage* message1, VortanMessage* message2);
  ~SfxClass() override;
  SfxClass(const SfxClass&) = delete;
  SfxClass& operator=(const SfxClass&) = delete;

  void Start() override;
  int Exec() override;
  void EndEffect(int hit, float groundLevel, int groundType) override;
  void UpdateDrawables();
  void UpdateRange(float nowSeconds);
  void Rebound();
  void Emit();
  void ThrowDebris();

  // The effects of the recording viewer remove their drawables from their own viewpoint.
  void SetPlayback(RViewPoint* playbackViewpoint);
  // The recording viewer's effects: started at playback time beginTime (seconds) while the tape
  // shows `now`, then placed at every playback time; a step returns 0 when the viewer should
  // destroy the effect (also for a time before its start: the viewer rebuilds it from its record).
  void StartPlayback(RViewPoint* playbackViewpoint, float beginTime, float now);
  int ExecPlayback(float now);

  float restPitch = 0.0f, restRoll = 0.0f;
  float pivotOffset[3] = {};
  float pivot[3] = {};
  int32_t type = 0;
  int32_t flags = 0;
  float pos[3] = {};
  float vel[3] = {};
  float orient[3][3] = {};
  float timeToLive = 0.0f;
  float scale = 0.0f;
  float vectorLength = 0.0f;
  int32_t count = 0;
  int32_t initialCount = 0;
  float interval = 0.0f;
  float nextTime = 0.0f;
  float nextRangeTime = 0.0f;
  float range = 0.0f;
  float playbackLast = 0.0f, playbackStart = 0.0f;
  VortanMessage* message1 = nullptr;
  VortanMessage* message2 = nullptr;
  Drawable2D* sprite = nullptr;
  DrawableTrail* trail = nullptr;
  DrawableBSP* model = nullptr;
  DrawableTracer* tracer = nullptr;
  SimBaseClass* entity = nullptr;
  RViewPoint* viewpoint = nullptr;
  int32_t inPlayback = 0;

 private:
  void SetCommon(int type, int flags, const float position[3], const float velocity[3], float timeToLive,
                 float scale);
  void Register();
  void ApplyPositionRule();
  void ApplyGeneralRule();
  void ApplyEntityRule(int slot);
  void FollowEntity(SimBaseClass* object);
  void ReportBadType(int line) const;
  void DropEntity();
  int RunFeatureSmoke(unsigned nowMs);
  int RunTumbling(unsigned nowMs);
  void Launch();
  void Record(unsigned nowMs) const;
  void ShowDrawables();
  void HandOverTrail(float seconds);
  void EmitDistantCombat();
  void EmitGroundExplosion();
  void EmitDyingFire();
  void EmitFireColumn(unsigned nowMs);
  void EmitOther(unsigned nowMs);
  void PlaceForPlayback(const float at[3], float verticalSpeed, float dt);
};

// Hands an effect to the driver; an effect the driver refuses (effects switched off, no flight)
// is deleted here, so that it leaves the budget.
void QueueSfx(SfxClass* effect);

// The position check of the creating forms: false (and the origin written) for a point outside
// the theater's bounds or not a number.
bool SfxPositionInBounds(const float position[3]);

// The sim clock the effects read (ms); tests drive it.
unsigned SfxNowMs();
void SetSfxClockForTest(unsigned ms);
void ClearSfxClockForTest();

// The marker visual id of type 119.
extern int sfxMarkerVisId;
// The shared wind (x, y) of the effects and its next refresh (sim ms).
extern float sfxWind[2];
extern unsigned sfxWindRefreshMs;
// The tumbling object the chase camera follows, and the switch set when the player leaves that view.
extern SfxClass* sfxCameraTarget;
extern bool sfxCameraDetached;
