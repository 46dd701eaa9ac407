// MissileEndMsg: how a missile or bomb ended, drawn on every machine: which effects, sounds,
// craters and recorder events the end makes, by the weapon's class (its type byte T and specific
// byte S), its weapon record (damage type D, flags, blast radius R), the end state E, the ground
// type under the end point G (128 and up: it ended in the air; 1 and 2 are water), the end point P
// and the velocity V there.
#include <cmath>

#include "app/ConfigVars.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/GameEntityLookup.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// The four type constants below are compared with the class entry's keys: missile, bomb and shell
// with VU_TYPE, kDurandalSpecific with VU_SPTYPE.
constexpr uint8_t kMissileType = 6;
constexpr uint8_t kBombType = 8;
constexpr uint8_t kShellType = 3;
constexpr uint8_t kDurandalSpecific = 7;
constexpr uint16_t kCraterFlag = 0x1000;
constexpr uint16_t kTrailFlag = 0x10;
constexpr int kMarkRemoteMissileDead = 0x20;  // of NewMPChanges
constexpr int kCraterVisId = 127;
constexpr int kCraterEffect = 107;
// Both lifetimes are added to the campaign time in milliseconds: two minutes for a crater of a
// weapon with kCraterFlag, one hour for the others.
constexpr uint32_t kShortCraterMs = 120000;
constexpr uint32_t kLongCraterMs = 3600000;

// A damage type without a name here, such as 7, falls to the last else of each chain that tests
// it. kProximity is tested only in Shell(), so elsewhere it takes that last branch too.
enum Damage : int { kPenetration = 1, kHighExplosive = 2, kHeave = 3, kIncendiary = 4, kProximity = 5,
                    kKinetic = 6, kNuclear = 9 };

bool IsWater(int groundType) { return groundType == 1 || groundType == 2; }

// The drawing of one end: the inputs and the effect forms of the Missile Endgame.
class Endgame {
 public:
  // A missile type without a class entry leaves t_ and s_ at 0, which matches no missile, bomb or
  // shell, so Draw() then chooses by damage type alone. The message is kept by reference and must
  // outlive this object.
  explicit Endgame(const MissileEndMsg& message)
      : m_(message), x_(message.x), y_(message.y), z_(message.z) {
    const ClassTableEntry* entry = GetClassEntry(message.missileType);
    if (entry != nullptr) {
      t_ = entry->Key(VU_TYPE);
      s_ = entry->Key(VU_SPTYPE);
    }
    // The message's type number is 100 above the index GetWeaponIndex takes, so type 350 looks up
    // 250; GetClassEntry above takes the number unshifted.
    const int weapon = GetWeaponIndex(message.missileType - 100);
    d_ = GetWeaponDamageType(weapon);
    flags_ = GetWeaponFlags(weapon);
    r_ = static_cast<float>(GetWeaponBlastRadius(weapon));
    inAir_ = message.groundType >= 128;
    missile_ = FindGameEntity(message.missileId);
  }

  // The weapon's type is tested before its damage type, so a missile, bomb or shell with damage
  // type 9 is drawn by its own method and never reaches Nuclear().
  void Draw() {
    if (t_ == kMissileType && inAir_) {
      MissileInAir();
    } else if (t_ == kMissileType) {
      MissileOnGround();
    } else if (t_ == kBombType) {
      Bomb();
    } else if (t_ == kShellType) {
      Shell();
    } else if (d_ == kNuclear) {
      Nuclear();
    } else {
      OtherWeapon();
    }
  }

 private:
  void MissileInAir() {
    // This comes before the switch so that a remote missile is marked dead even for the end states
    // that draw nothing. A local missile is left alone, as is every missile while the
    // configuration bit is clear.
    if ((g_nNewMPChanges & kMarkRemoteMissileDead) != 0 && missile_ != nullptr && !missile_->IsLocal()) {
      msghook::SetDead(missile_);
    }
    switch (m_.endState) {
      case 1:
        if (d_ == kPenetration) {
          Effect(74, 1.5f, 60.0f);
        } else {
          Moving(8, 0, 1.5f, 40.0f);
        }
        AirSound();
        return;
      case 2: case 3: case 8: case 9:
        return;
      case MissileEnd::bombHit:
        // The end point must move before the effect and the sound are made, since both read x_, y_
        // and z_.
        PullBack(0.12f);
        Effect(74, 1.5f, 60.0f);
        AirSound();
        return;
      case MissileEnd::bombImpact:
        if (d_ == kPenetration || d_ == kHeave || d_ == kKinetic) {
          Effect(75, 2.0f, r_);
        } else if (d_ == kHighExplosive || d_ == kNuclear) {
          Effect(5, 2.0f, r_);
        } else if (d_ == kIncendiary) {
          Spray(47, 2.0f * m_.vx, 2.0f * m_.vy, 0.0f, 4, 0.2f);
        } else {
          Effect(1, 1.5f, 40.0f);
        }
        return;
      default:
        Effect(1, 1.5f, 40.0f);
        AirSound();
        return;
    }
  }

  void MissileOnGround() {
    // On the ground the end state and damage type play no part. The shift comes first so that
    // sound and effect share the moved point.
    z_ -= 40.0f;
    if (IsWater(m_.groundType)) {
      Sound(107);
      Effect(39, 2.0f, 100.0f);
    } else {
      Sound(109 + RandomInt6());
      Effect(38, 2.0f, 100.0f);
    }
  }

  void Bomb() {
    // Pulling back first also moves the crater, the ground type query and the recorded event,
    // which all use the shifted point.
    if (m_.endState == MissileEnd::bombHit) PullBack(0.12f);
    Moving(113, 0, 1.5f, 20.0f);
    float ground = 0.0f;
    // Effect 113 is already queued; from here on it is only about the crater, which needs the
    // bomb's entity on this machine and a ground elevation kept for it. The null test must stay
    // first, as the next line reads missile_.
    if (missile_ == nullptr || !msghook::GroundElevation(missile_, &ground)) return;
    // The height is the entity's own z, not the message's: ground -500 and bomb -512 differ by 12,
    // so no crater is made. Water is looked up at the end point instead of taken from the
    // message's ground type.
    if (std::fabs(ground - static_cast<float>(missile_->ZPos())) >= 10.0f || IsWater(msghook::GroundType(x_, y_))) return;
    const bool shortLived = (flags_ & kCraterFlag) != 0;
    // The kind stays at its default 98, a map position with an end time, so the entity id is left
    // unset.
    PersistentObjectRequest crater;
    crater.x = x_;
    crater.y = y_;
    if (shortLived) {
      crater.type = MapVisId(kCraterVisId);
      crater.time = msghook::CampaignNow() + kShortCraterMs;
      msghook::AddPersistent(crater);
      Burst(120, x_, y_, z_ - 20.0f, 120, 0.25f);
    } else {
      crater.type = kCraterVisId + RandomInt3();
      crater.time = msghook::CampaignNow() + kLongCraterMs;
      msghook::AddPersistent(crater);
    }
    if (msghook::Recording()) {
      // The recorder takes seconds while the sim clock counts milliseconds: 95500 becomes 95.5
      // before the offset is added.
      const float time = static_cast<float>(msghook::SimClock()) / 1000.0f + msghook::RecordingTimeOffset();
      const int type = shortLived ? kCraterEffect : kCraterEffect + RandomInt3();
      msghook::RecordEffect(time, x_, y_, z_, type, shortLived ? 120.0f : 180.0f, 1.0f);
    }
  }

  // Water is settled first, whatever the damage type. Its values 1 and 2 lie below 128, so a shell
  // that ended in the air never takes that branch.
  void Shell() {
    if (IsWater(m_.groundType)) {
      Sound(107);
      ImpactSound();
      Effect(19, 2.0f, 50.0f);
      return;
    }
    if (d_ == kPenetration || d_ == kHeave || d_ == kKinetic) {
      if (inAir_) {
        Effect(1, 1.5f, 40.0f);
        Effect(71, 20.0f, 14.0f);
        AirSound();
      } else {
        Effect(45, 2.0f, 100.0f);
        ImpactSound();
      }
    } else if (d_ == kHighExplosive || d_ == kProximity || d_ == kNuclear) {
      if (inAir_) {
        Burst(48, x_, y_, z_, 16, 0.3f);
        AirSound();
      } else {
        // The scale follows the blast radius up to 100: a radius of 60 gives 60, one of 250 gives
        // 100.
        Effect(50, 2.0f, std::fmin(r_, 100.0f));
        ImpactSound();
      }
    } else {
      Effect(1, 1.5f, 40.0f);
      AirSound();
    }
  }

  // Neither end state nor ground type matters here, so an end over water or in the air draws the
  // same 29 requests: 6 and 15 plain effects, then 8 sprays.
  void Nuclear() {
    msghook::Flash();
    for (int i = 0; i < 6; ++i) Effect(5, 50.0f, 50.0f * r_);
    for (int i = 0; i < 15; ++i) Effect(71, 2000.0f, 20.0f);
    const float vx = m_.vx, vy = m_.vy, vz = m_.vz;
    // The four vectors mirror the horizontal velocity into each sign pair and keep vz: (300, 100)
    // also gives (-300, 100), (300, -100) and (-300, -100). With no horizontal velocity all four
    // coincide.
    const float vectors[4][3] = {{-vx, vy, vz}, {vx, vy, vz}, {vx, -vy, vz}, {-vx, -vy, vz}};
    for (const auto& w : vectors) {
      for (int i = 0; i < 2; ++i) Spray(47, w[0], w[1], w[2], 20, 0.2f);
    }
    ImpactSound();
  }

  // The order of the tests decides: water wins over everything, then a bombHit, then the specific
  // type, then the trail flag. A high explosive bombHit skips the second test and is drawn by the
  // later ones, without the pull back.
  void OtherWeapon() {
    if (IsWater(m_.groundType)) {
      Sound(107);
      ImpactSound();
      Effect(19, 2.0f, r_);
    } else if (m_.endState == MissileEnd::bombHit && d_ != kHighExplosive) {
      PullBack(0.32f);
      Effect(74, 1.5f, 60.0f);
      AirSound();
    } else if (s_ == kDurandalSpecific) {
      // This asks for the exact kInAir value, not the wider range behind inAir_; every other
      // ground type takes the else branch.
      if (m_.groundType == MissileEndMsg::kInAir) {
        Moving(106, 1, 15.0f, 20.1f);
      } else {
        Effect(75, 2.0f, r_);
      }
    } else if ((flags_ & kTrailFlag) != 0) {
      if (m_.groundType == MissileEndMsg::kInAir) {
        Moving(99, 0, 15.0f, 20.1f);
      } else {
        Effect(75, 2.0f, r_);
        ImpactSound();
      }
    } else {
      if (d_ == kPenetration || d_ == kHeave || d_ == kKinetic) {
        Effect(75, 2.0f, r_);
      } else if (d_ == kHighExplosive) {
        Effect(5, 2.0f, r_);
      } else if (d_ == kIncendiary) {
        Spray(47, 2.0f * m_.vx, 2.0f * m_.vy, 0.0f, 4, 0.2f);
      } else {
        Effect(1, 1.5f, 40.0f);
      }
      ImpactSound();
    }
  }

  // The common start of all four forms: the end point as it stands now, after any shift, and the
  // message's sender. Fields a form does not set keep the defaults of GameSfx.
  GameSfx At(int type) const {
    GameSfx sfx;
    sfx.type = type;
    sfx.x = x_, sfx.y = y_, sfx.z = z_;
    sfx.sender = m_.Sender();
    return sfx;
  }
  void Effect(int type, float life, float scale) {
    GameSfx sfx = At(type);
    sfx.timeToLive = life;
    sfx.scale = scale;
    msghook::AddSfx(sfx);
  }
  void Moving(int type, int flags, float life, float scale) {
    GameSfx sfx = At(type);
    sfx.form = GameSfx::Form::moving;
    sfx.flags = flags;
    sfx.vx = m_.vx, sfx.vy = m_.vy, sfx.vz = m_.vz;
    sfx.timeToLive = life;
    sfx.scale = scale;
    msghook::AddSfx(sfx);
  }
  // The position is passed in and replaces the one from At(), so Bomb() can offset the burst by 20
  // in z without changing z_, which its recorder event still needs.
  void Burst(int type, float x, float y, float z, int count, float interval) {
    GameSfx sfx = At(type);
    sfx.form = GameSfx::Form::burst;
    sfx.x = x, sfx.y = y, sfx.z = z;
    sfx.count = count;
    sfx.interval = interval;
    msghook::AddSfx(sfx);
  }
  void Spray(int type, float wx, float wy, float wz, int count, float interval) {
    GameSfx sfx = At(type);
    sfx.form = GameSfx::Form::spray;
    sfx.vx = wx, sfx.vy = wy, sfx.vz = wz;
    sfx.count = count;
    sfx.interval = interval;
    msghook::AddSfx(sfx);
  }
  // Moves the stored end point back along the velocity, so everything drawn later is moved as
  // well. With k 0.12 and vx 1000, x_ drops by 120.
  void PullBack(float k) {
    x_ -= k * m_.vx;
    y_ -= k * m_.vy;
    z_ -= k * m_.vz;
  }
  void Sound(int id) { msghook::PlaySfxAt(id, x_, y_, z_); }
  void AirSound() { Sound(54 + RandomInt5()); }
  void ImpactSound() { Sound(112 + RandomInt3()); }

  const MissileEndMsg& m_;
  float x_, y_, z_;
  uint8_t t_ = 0, s_ = 0;
  int d_ = 0;
  int flags_ = 0;
  float r_ = 0.0f;
  bool inAir_ = true;
  VortanEntity* missile_ = nullptr;
};

}  // namespace

MissileEndMsg::MissileEndMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
MissileEndMsg::MissileEndMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Returns 1 only when the end was drawn. A flushed message, or one that arrives while the sim is
// not running, is neither drawn nor counted.
int MissileEndMsg::Process(bool flush) {
  if (flush || !msghook::SimRunning()) return 0;
  CountProcessedMessage(kType);
  DrawEnd();
  return 1;
}

// Has no test of its own for a running sim, so a direct call draws regardless; that test is in
// Process().
void MissileEndMsg::DrawEnd() { Endgame(*this).Draw(); }
