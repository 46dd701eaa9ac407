#include "graphics/otw/DrawableObject.h"

#include "graphics/otw/DrawableList.h"

DrawableObject::DrawableObject(float s) : scale(s) {}

DrawableObject::~DrawableObject() {
  // An owner may delete a drawable still linked (removals are held while the lists are frozen):
  // the list must not keep a dangling link.
  if (parentList != nullptr) parentList->Unlink(this);
}

void DrawableObject::SetLabel(const char*, uint32_t) {}
void DrawableObject::SetInhibitFlag(int) {}
void DrawableObject::Draw(RenderOTW*) {}
int DrawableObject::GetRayHit(const Tpoint*, const Tpoint*, Tpoint*, float) { return 0; }
void DrawableObject::SetParentList(DrawableList* list) { parentList = list; }

void DrawableObject::SetScale(float s) {
  radius = radius * s / scale;
  scale = s;
}

void DrawableObject::SetPosition(double x, double y, double z) {
  positionX = x;
  positionY = y;
  positionZ = z;
  position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}
