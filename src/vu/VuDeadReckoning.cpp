/*
 * Rounds both entities' positions to 32-bit floats, then leaves the comparison to the inline
 * six-float overload.
 */
#include "vu/VuDeadReckoning.h"

#include "vu/VuEntity.h"

float VuAxisDistance(const VuEntity* a, const VuEntity* b) {
  return VuAxisDistance(static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), static_cast<float>(a->ZPos()),
                        static_cast<float>(b->XPos()), static_cast<float>(b->YPos()), static_cast<float>(b->ZPos()));
}
