#include "sim/airframe/HeliModel.h"

#include "app/log/NotBuiltYet.h"

HeliModel::HeliModel(SimMoverClass* owner, int kind) : type(kind >= 5 ? 2 : kind), owner_(owner) {}

void HeliModel::Place(double px, double py, double pz) {
  x = px, y = py, z = pz;
}

void HeliModel::SetControls(float, float, float, float) { NotBuiltYet("HeliModel::SetControls"); }

void HeliModel::Step() { NotBuiltYet("HeliModel::Step"); }
