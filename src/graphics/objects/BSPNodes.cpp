/*
 * Draws a decoded tree through virtual Draw calls that go down to children and along siblings,
 * with the shared context held in TheStateStack. Nodes higher up must run first: they set the
 * texture run, the frame and the transformed vertices that primitives below rely on. A node that
 * pushes state or vertices pops them after its subtree, and a failed push returns without a pop.
 * Slot, switch and degree-of-freedom nodes draw nothing when the instance has no entry for their
 * number.
 */
#include "graphics/objects/BSPNodes.h"

#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/ObjectScripts.h"
#include "graphics/objects/PolyLib.h"
#include "graphics/objects/StateStack.h"
#include "graphics/objects/TextureBank.h"

namespace {

StateStackClass& State() { return TheStateStack; }

// normal . viewpoint + d, the viewpoint in the current frame.
double Side(const Ppoint& normal, float d) {
  // The viewpoint is already in the node's frame, so the stored plane is used as it is: normal (0,
  // 0, 1), d -5 and viewpoint z 8 give 3, on the side the normal points to.
  const Dpoint& v = State().viewpoint;
  return normal.x * v.x + normal.y * v.y + normal.z * v.z + d;
}
double Side(const Prim& prim) { return Side(Ppoint{prim.normal[0], prim.normal[1], prim.normal[2]}, prim.d); }

void DrawPrimitive(const Prim* prim) {
  // The type is not checked here; the decoder refuses any outside 0 to 27.
  if (prim != nullptr) State().drawTable[prim->type](prim);
}

}  // namespace

void BSPNode::DrawList() {
  for (BSPNode* node = this; node != nullptr; node = node->sibling) node->Draw();
}

bool BSPVertexNode::Prepare() {
  StateStackClass& state = State();
  if (normalCount > 0 && !state.ComputeIntensities(normals, normalCount)) return false;
  if (dynamicCount == 0) return state.TransformPoints(coords, vertexCount);
  const ObjectInstance* instance = state.instance;
  if (instance == nullptr || firstDynamic + dynamicCount > instance->DynamicCount() || !instance->dynamicCoords) {
    state.CountDropped();
    return false;
  }
  // vertexCount includes the dynamic vertices: 10 with 4 dynamic from 8 takes 6 from coords, then
  // the instance's 8 to 11. The dynamic ones are numbered last, so they must go second.
  return state.TransformPoints(coords, vertexCount - dynamicCount) &&
         state.TransformPoints(instance->dynamicCoords.get() + firstDynamic, dynamicCount);
}

void BSPVertexNode::Draw() {
  if (Prepare() && child != nullptr) child->DrawList();
}

void BSPRootNode::Draw() {
  StateStackClass& state = State();
  const ObjectInstance* instance = state.instance;
  const ObjectParent* parent = instance != nullptr ? instance->Parent() : nullptr;
  const int sets = parent != nullptr && parent->nTextureSets > 0 ? parent->nTextureSets : 1;
  const int run = textureCount / sets;
  const int set = instance != nullptr ? instance->TextureSet() : 0;
  state.textureRunLength = textureCount;
  state.textureRunSize = set >= 0 && set < sets ? run : 0;
  // With 6 textures in 3 sets, set 1 starts at entry 2; a set out of range gets a null run of size
  // 0.
  state.textureRun = textures != nullptr && set >= 0 && set < sets ? textures + run * set : nullptr;
  if (scriptNumber > 0 && scriptNumber < kObjectScriptCount) RunObjectScript(scriptNumber);
  BSPVertexNode::Draw();
}

void BSPRootNode::LoadTextures() const {
  for (int32_t i = 0; i < textureCount; ++i) {
    if (textures[i] >= 0) TextureBankClass::Reference(textures[i]);
  }
}

// Pairs with one LoadTextures call: a number listed twice is referenced twice there and released
// twice here.
void BSPRootNode::UnloadTextures() const {
  for (int32_t i = 0; i < textureCount; ++i) {
    if (textures[i] >= 0) TextureBankClass::Release(textures[i]);
  }
}

void BSPSlotNode::Draw() {
  const ObjectInstance* instance = State().instance;
  if (instance == nullptr || !instance->slotChildren || slotNumber < 0 || slotNumber >= instance->SlotCount()) return;
  ObjectInstance* child = instance->slotChildren[static_cast<size_t>(slotNumber)];
  if (child == nullptr) return;
  State().DrawObject(child, rotation, Dpoint{position.x, position.y, position.z}, 1.0f);
}

void BSPDofNode::Draw() {
  StateStackClass& state = State();
  const ObjectInstance* instance = state.instance;
  if (instance == nullptr || instance->Parent() == nullptr || !instance->DOFs || dofNumber < 0 ||
      dofNumber >= instance->DOFCount()) {
    return;
  }
  const DOFvalue& value = instance->DOFs[static_cast<size_t>(dofNumber)];
  const Pmatrix r = MatrixMultRotationAboutX(rotation, value.rotation);
  const Dpoint t{static_cast<double>(pivot.x) + value.translation, pivot.y, pivot.z};
  if (!state.PushState()) return;
  state.CompoundTransform(r, t);
  BSPVertexNode::Draw();
  state.PopState();
}

void BSPSwitchNode::Draw() {
  StateStackClass& state = State();
  const ObjectInstance* instance = state.instance;
  if (instance == nullptr || !instance->switches || switchNumber < 0 || switchNumber >= instance->SwitchCount()) return;
  uint32_t mask = instance->switches[static_cast<size_t>(switchNumber)];
  // Bit i shows child i: mask 5 draws children 0 and 2, then becomes 0 and ends the loop.
  for (int32_t i = 0; i < numChildren && mask != 0; ++i, mask >>= 1) {
    if ((mask & 1) == 0 || subTrees[i] == nullptr) continue;
    if (!state.PushVerts()) return;
    subTrees[i]->Draw();
    state.PopVerts();
  }
}

void BSPSplitNode::Draw() {
  if (Side(normal, d) > 0) {
    front->DrawList();
    back->DrawList();
  } else {
    back->DrawList();
    front->DrawList();
  }
}

void BSPPrimNode::Draw() { DrawPrimitive(prim); }

void BSPTwoSidedNode::Draw() { DrawPrimitive(Side(*front) >= 0 ? front : back); }

void BSPOneSidedNode::Draw() {
  // A billboard's vertices are turned to the viewer but the stored plane is not, so the side test
  // does not apply there.
  if (!State().billboardOn && Side(*prim) < 0) return;
  DrawPrimitive(prim);
}

void BSPBillboardNode::Draw() {
  StateStackClass& state = State();
  if (!state.PushVerts()) return;
  if (state.TransformBillboardPoints(coords, vertexCount, kind)) {
    state.billboardOn = true;
    child->Draw();
    state.billboardOn = false;
  }
  state.PopVerts();
}

void BSPLightNode::Draw() {
  // The primitive stays in the tree between draws, so its colour is chosen anew each time, before
  // it is handed on.
  prim->rgba = Side(normal, d) >= 0 ? frontColour : backColour;
  DrawPrimitive(prim);
}
