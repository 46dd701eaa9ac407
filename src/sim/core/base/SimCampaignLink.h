#pragma once
// The link of a sim object to the campaign unit or objective it was deaggregated from: none, a
// campaign entity held by a counted reference, or a bare number that a record carried instead of
// an entity (values up to 65536; kept and written back as they came, never taken for an entity).
#include <cstdint>

#include "vortlib/entities/VortanEntity.h"

class SimCampaignLink {
 public:
  // Numbers up to this travel as numbers; anything else names an entity.
  static constexpr uint32_t kLargestNumber = 65536;

  VortanEntity* Entity() const { return static_cast<VortanEntity*>(entity_.Get()); }
  bool HasEntity() const { return entity_.Get() != nullptr; }
  uint32_t Number() const { return number_; }

  // Links an entity (null clears); the same entity changes nothing.
  void SetEntity(VortanEntity* entity) {
    if (entity == Entity()) return;
    entity_.Reset(entity);
    number_ = 0;
  }
  // Keeps a number from a record (the entity reference goes).
  void SetNumber(uint32_t number) {
    entity_.Reset(nullptr);
    number_ = number;
  }
  void Clear() { SetNumber(0); }

 private:
  VuScopedReference entity_;
  uint32_t number_ = 0;
};
