#pragma once
// SimStaticClass: the base of the sim objects that never move (the ground features). It adds no
// state: it answers the static-object test, links itself to the campaign entity of its creation
// data and keeps the plain entity's position handling.
#include <cstdint>

#include "sim/core/objects/SimBase.h"

class SimStaticClass : public SimBaseClass {
 public:
  explicit SimStaticClass(uint16_t typeId) : SimBaseClass(typeId) {}
  explicit SimStaticClass(platform::ByteReader& stream) : SimBaseClass(stream) {}

  bool IsStatic() const override { return true; }
  // The campaign link from the creation data (the objective, else the unit), then the base's.
  void Init(const SimInitData* creationData) override;
};
