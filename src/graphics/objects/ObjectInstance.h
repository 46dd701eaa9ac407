#pragma once
// One drawn model: an object type of the library with the state its drawable gives it. The
// drawables, the 3D cockpit and the object viewer own instances and write their switch masks,
// degree-of-freedom values and slot children directly; the drawing code reads them, and the
// object scripts write them while the model is drawn.
//
// An instance made with an id outside the library holds object 0 but is never drawn; so is one
// whose texture set is negative. Creating an instance references its object type (its levels
// of detail load when first drawn); destroying it releases the type.
#include <cstdint>
#include <memory>

#include "graphics/objects/ObjectMath.h"

class ObjectParent;

struct DOFvalue {
  float rotation = 0.0f;  // radians
  float translation = 0.0f;
};

class ObjectInstance {
 public:
  static constexpr int kMaxArray = 128;

  explicit ObjectInstance(int id);
  ~ObjectInstance();
  ObjectInstance(const ObjectInstance&) = delete;
  ObjectInstance& operator=(const ObjectInstance&) = delete;

  // Stores the set when it is below the object's texture-set count (a negative set too).
  void SetTextureSet(int set);
  // Dynamic vertex n = its start position + (dx, dy, dz); n below the dynamic-vertex count.
  void SetDynamicVertex(int n, float dx, float dy, float dz);

  int SwitchCount() const { return nSwitches_; }
  int DOFCount() const { return nDOFs_; }
  int SlotCount() const { return nSlots_; }
  int DynamicCount() const { return nDynamic_; }
  int TextureSet() const { return textureSet_; }
  int Id() const { return id_; }
  ObjectParent* Parent() const { return parent_; }
  // The id names an object of the library: only then is the instance drawn.
  bool Drawable() const;

  // Bit masks by switch number; angles and offsets by degree of freedom; attached instances
  // (not owned) by slot; positions by dynamic vertex. None where the object has no such thing or
  // more than 128.
  std::unique_ptr<uint32_t[]> switches;
  std::unique_ptr<DOFvalue[]> DOFs;
  std::unique_ptr<ObjectInstance*[]> slotChildren;
  std::unique_ptr<Ppoint[]> dynamicCoords;
  // The strobe timing of this object type, and the number that sets this instance's own moment
  // in the strobe cycle (different for each instance, fixed for its life).
  int strobePeriod = 1600, strobeDivisor = 6;
  uint32_t identity = 0;

 private:
  int textureSet_ = 0;
  int id_ = 0;
  int nSwitches_ = 0, nDOFs_ = 0, nSlots_ = 0, nDynamic_ = 0;
  ObjectParent* parent_ = nullptr;
  uint32_t generation_ = 0;  // of the library the parent belongs to
};
