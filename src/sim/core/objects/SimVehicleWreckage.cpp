// The four burning pieces of wreckage an exploding aircraft or helicopter throws off.
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"

namespace {

// About 30 degrees per second, in radians.
constexpr float kPieceSpin = 0.52359873f;
constexpr float kPieceSpeed = 50.0f;
// The class's four debris visuals follow its normal, shadow and damaged ones.
constexpr int kFirstDebrisVisual = 3;

// Returns -1 when the type has no class entry. The caller keeps piece within 0 to 3.
int DebrisVisual(const ClassTableEntry* entry, int piece) {
  if (entry == nullptr) return -1;
  const int id = static_cast<int16_t>(entry->visType[kFirstDebrisVisual + piece]);
  return id > 0 ? id : -1;  // 0: the class names no debris visual there
}

}  // namespace

// The rates go both into the caller's array and into the effect request, so the caller sees the
// same spin the pieces are drawn with.
void SimVehicleClass::ThrowWreckage(float x, float y, float z, bool ground, float spin[4][3]) const {
  const ClassTableEntry* entry = GetClassEntry(Type());
  for (int i = 0; i < 4; ++i) {
    SimSfxRequest piece;
    piece.x = x, piece.y = y, piece.z = z;
    piece.dx = XDelta() + kPieceSpeed * RandomSigned();
    piece.dy = YDelta() + kPieceSpeed * RandomSigned();
    // Negative z is up: on the ground the added speed can only lift a piece, in the air it goes
    // either way.
    piece.dz = ZDelta() + (ground ? -kPieceSpeed * RandomUnitFloat() : kPieceSpeed * RandomSigned());
    float* rates = spin[i];
    if (i == 0) {
      // The first piece spins fast about its roll axis alone, near 10 rad/s, and burns for 3 to 7
      // s; the others tumble slowly on all axes.
      rates[0] = 10.0f + kPieceSpin * RandomSigned(), rates[1] = rates[2] = 0.0f;
      piece.kind = 4, piece.flags = 7, piece.timeToLive = 3.0f + 4.0f * RandomUnitFloat();
    } else {
      for (int axis = 0; axis < 3; ++axis) rates[axis] = kPieceSpin * RandomSigned();
      piece.kind = 3, piece.flags = 39;
      // Later pieces last longer: 4 to 8 s for the second, 9 to 13 s for the third and 16 to 20 s
      // for the fourth.
      piece.timeToLive = static_cast<float>((i + 1) * (i + 1)) + 4.0f * RandomUnitFloat();
    }
    piece.scale = 1.0f;
    piece.moving = true;
    piece.form = SimSfxRequest::Form::piece;
    SimSfxPiece& p = piece.piece;
    p.entityType = Type();
    p.visual = DebrisVisual(entry, i);
    p.yaw = Yaw(), p.pitch = Pitch(), p.roll = Roll();
    p.rollRate = rates[0], p.pitchRate = rates[1], p.yawRate = rates[2];
    simhook::AddSfx(piece);
  }
}
