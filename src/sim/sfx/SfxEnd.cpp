// The end of an effect: the explosion or splash where it ends, the debris types' endings, and its
// trail handed over to fade out after its owner has gone.
#include <algorithm>

#include "graphics/sprites/DrawableTrail.h"
#include "sim/core/base/SimHooks.h"
#include "sim/sfx/SfxClass.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr int kSplashSound = 107;
// The first ids of two runs; a RandomInt5 draw is added to pick the sound.
constexpr int kGroundExplosionSounds = 28, kAirExplosionSounds = 43;
constexpr float kTrailFadeSeconds = 30.0f;

bool Water(int groundType) { return groundType == 1 || groundType == 2; }

void Child(int type, const float p[3], float ttl, float scale) { QueueSfx(new SfxClass(type, p, ttl, scale)); }
void Sound(int id, const float p[3]) { simhook::PlaySfxAt(id, p[0], p[1], p[2]); }

}  // namespace

// Clearing the pointer makes a second call do nothing and leaves the trail with the new effect
// alone.
void SfxClass::HandOverTrail(float seconds) {
  if (trail == nullptr) return;
  QueueSfx(new SfxClass(seconds, trail));
  trail = nullptr;
}

// A groundType of -1 skips the explosion, splash and handover, leaving just the trim. Exec passes
// 4 for an effect that expires in the air, so that one still gets its ending.
void SfxClass::EndEffect(int hit, float g, int groundType) {
  if (groundType != -1) {
    if ((flags & sfxflag::kExplode) != 0) {
      if (hit != 0) {
        // Smaller z is higher: the blast is lifted 40 before any child or sound uses the position.
        pos[2] -= 40.0f;
        if (Water(groundType)) {
          Sound(kSplashSound, pos);
          Child(39, pos, 2.0f, 100.0f);
        } else {
          Child(RandomInt6() == 0 ? 45 : 38, pos, 2.0f, 100.0f);
        }
        // Reached from both branches, so a blast on water plays the splash and an explosion.
        Sound(kGroundExplosionSounds + RandomInt5(), pos);
      } else {
        if (type == 17 || type == 3 || type == 4 || type == 21) {
          Child(72, pos, 1.2f, 40.0f);
        } else if (type == 36) {
          // The size follows range: 100000 gives 200, and 20000 or less stays at 40.
          Child(72, pos, 1.5f, 400.0f * std::max(0.1f, range / 200000.0f));
        } else {
          Child(0, pos, 2.0f, 250.0f);
        }
        Sound(kAirExplosionSounds + RandomInt5(), pos);
      }
    } else if (hit != 0) {
      pos[2] = g - 10.0f;
      if (Water(groundType)) {
        // Type 64 ends in water without splash or sound.
        if (type != 64) {
          Sound(kSplashSound, pos);
          Child(39, pos, 1.5f, 20.0f);
        }
      } else if (type == 49) {
        switch (RandomInt5()) {
          case 0: Child(50, pos, 1.5f, 15.0f); break;
          case 1: {
            const float up[3] = {0.0f, 0.0f, -50.0f};
            QueueSfx(new SfxClass(88, 131, pos, up, 1.5f, 20.25f));
            break;
          }
          case 2:
            Child(1, pos, 1.5f, 15.0f);
            Sound(kGroundExplosionSounds + RandomInt5(), pos);
            break;
          case 3: Child(103, pos, 2.2f, 75.4f); break;
          default:
            Child(72, pos, 1.5f, 15.0f);
            Sound(kGroundExplosionSounds + RandomInt5(), pos);
            break;
        }
      } else if (type == 61) {
        Child(44, pos, 0.75f, 31.0f);
      }
    }
    // Type 25 keeps its trail, which is then trimmed below instead of fading on its own.
    if (type != 25) HandOverTrail(kTrailFadeSeconds);
  }
  if (trail != nullptr) trail->TrimTrail(0);
}
