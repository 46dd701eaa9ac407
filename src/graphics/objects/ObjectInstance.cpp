/*
 * Sizes an instance's state arrays from its ObjectParent and holds a reference on that parent for
 * the instance's life. The library's generation is remembered at construction, so that once it has
 * changed the old parent pointer is neither released nor drawn.
 */
#include "graphics/objects/ObjectInstance.h"

#include <atomic>

#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/ObjectScripts.h"

namespace {

// The size of an instance's array for a count of the object's: none when it is not 1 to 128.
int ArraySize(int count) { return count > 0 && count <= ObjectInstance::kMaxArray ? count : 0; }

// Spread over the whole range, so that instances made one after another flash at other moments.
uint32_t NextIdentity() {
  static std::atomic<uint32_t> made{0};
  // The multiplier is odd, so different counts give different identities until the 32-bit counter
  // wraps.
  return (made.fetch_add(1) + 1) * 2654435761u;
}

}  // namespace

ObjectInstance::ObjectInstance(int id) : identity(NextIdentity()), id_(id) {
  // An outside id falls back to object 0, but id_ keeps the value given, which is how Drawable
  // tells the two apart.
  const int number = id < 0 || id >= ObjectParent::ObjectCount() ? 0 : id;
  parent_ = ObjectParent::Get(number);
  generation_ = ObjectParent::Generation();
  GetStrobeParams(number, &strobePeriod, &strobeDivisor);
  if (parent_ == nullptr) return;
  parent_->Reference();
  nSwitches_ = ArraySize(parent_->nSwitches);
  nDOFs_ = ArraySize(parent_->nDOFs);
  nSlots_ = ArraySize(parent_->nSlots);
  nDynamic_ = ArraySize(parent_->nDynamicCoords);
  if (nSwitches_ > 0) switches = std::make_unique<uint32_t[]>(static_cast<size_t>(nSwitches_));
  if (nDOFs_ > 0) DOFs = std::make_unique<DOFvalue[]>(static_cast<size_t>(nDOFs_));
  if (nSlots_ > 0) slotChildren = std::make_unique<ObjectInstance*[]>(static_cast<size_t>(nSlots_));
  if (nDynamic_ > 0) {
    dynamicCoords = std::make_unique<Ppoint[]>(static_cast<size_t>(nDynamic_));
    for (int i = 0; i < nDynamic_; ++i) {
      if (const Ppoint* start = parent_->DynamicPosition(i)) dynamicCoords[static_cast<size_t>(i)] = *start;
    }
  }
}

ObjectInstance::~ObjectInstance() {
  // After a generation change parent_ belongs to a library that is gone, so it must not be
  // touched.
  if (parent_ != nullptr && generation_ == ObjectParent::Generation()) parent_->Release();
  parent_ = nullptr;
}

bool ObjectInstance::Drawable() const {
  return parent_ != nullptr && generation_ == ObjectParent::Generation() && id_ >= 0 &&
         id_ < ObjectParent::ObjectCount();
}

void ObjectInstance::SetTextureSet(int set) {
  if (parent_ != nullptr && set < parent_->nTextureSets) textureSet_ = set;
}

void ObjectInstance::SetDynamicVertex(int n, float dx, float dy, float dz) {
  if (n < 0 || n >= nDynamic_ || parent_ == nullptr) return;
  const Ppoint* start = parent_->DynamicPosition(n);
  const Ppoint base = start != nullptr ? *start : Ppoint{};
  // Offsets count from the start position, so calls do not add up: start x 1.0 with dx 0.5 twice
  // gives 1.5.
  dynamicCoords[static_cast<size_t>(n)] = Ppoint{base.x + dx, base.y + dy, base.z + dz};
}
