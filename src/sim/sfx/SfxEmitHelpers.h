#pragma once
// What the emissions share: the children's three forms, queued at once, the random draws (one per
// statement, so the draws' order is fixed) and the budget's counts.
#include "platform/Rand.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/sfx/SfxClass.h"
#include "vortlib/entities/GameRandom.h"

namespace sfxemit {

struct Point {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  const float* Data() const { return &x; }
};

inline void P(int type, const Point& p, float ttl, float scale) { QueueSfx(new SfxClass(type, p.Data(), ttl, scale)); }
inline void G(int type, int flags, const Point& p, const Point& v, float ttl, float scale) {
  QueueSfx(new SfxClass(type, flags, p.Data(), v.Data(), ttl, scale));
}
inline void C(int type, const Point& p, int count, float interval) {
  QueueSfx(new SfxClass(type, p.Data(), count, interval));
}
inline void Sound(int id, const Point& p) { simhook::PlaySfxAt(id, p.x, p.y, p.z); }

inline float RS() { return RandomSigned(); }
inline float RU() { return RandomUnitFloat(); }
inline int R5() { return RandomInt5(); }
inline int R3() { return RandomInt3(); }
inline bool Odd() { return (platform::Rand() & 1) != 0; }
inline bool OneInFour() { return (platform::Rand() & 3) == 3; }
inline float Ground(float x, float y) { return OTWDriver.GetGroundLevel(x, y); }

inline int32_t T(int type) { return SfxOfType(type); }
inline int32_t L() { return sfxTypeLimit.load(std::memory_order_relaxed); }
inline int32_t N() { return SfxLive(); }
inline int32_t Nmax() { return sfxLiveLimit.load(std::memory_order_relaxed); }
inline int32_t B() { return sfxBusyLimit.load(std::memory_order_relaxed); }
inline float Det() { return sfxDetail.load(std::memory_order_relaxed); }
// The fragments' gate: few enough trailing fragments and effects.
inline bool FragmentsAllowed() { return T(53) < L() && T(56) < L() && N() < Nmax(); }

inline Point Pos(const SfxClass& e) { return Point{e.pos[0], e.pos[1], e.pos[2]}; }

}  // namespace sfxemit
