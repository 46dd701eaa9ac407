#pragma once
// The node tree of a level of detail, decoded from its block (LodBlockRecords.h, BSPDecode.h)
// into one allocation per level of detail: the nodes, the primitives and a copy of the block's
// arrays, which the nodes point into. Nothing is allocated per node and nothing is freed per
// node: a level of detail is freed by freeing its allocation.
//
// Drawing walks the tree with the drawing state (StateStack.h) set up for the current instance:
// vertex nodes transform their vertices and light their normals, splitting nodes draw their two
// halves back to front from the side the viewpoint is on, switch, degree-of-freedom and slot
// nodes apply the instance's switches, part angles and attached objects, billboard nodes turn
// their child to the viewer, and primitive nodes hand their primitives to the current draw table.
// A list (a vertex node's children, a splitting node's halves) is its first node and each next
// sibling in turn; the child of a billboard and each child of a switch is a single node.
#include <cstdint>

#include "graphics/objects/LodBlockRecords.h"
#include "graphics/objects/ObjectMath.h"

struct Prim;

class BSPNode {
 public:
  virtual ~BSPNode() = default;
  virtual void Draw() = 0;
  virtual int Type() const { return 0; }
  // This node and its next siblings, in turn.
  void DrawList();

  BSPNode* sibling = nullptr;
};

class BSPVertexNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kVertexNode; }

  const Ppoint* coords = nullptr;
  int32_t vertexCount = 0, dynamicCount = 0, firstDynamic = 0;
  const Ppoint* normals = nullptr;
  int32_t normalCount = 0;
  BSPNode* child = nullptr;

 protected:
  // Lights the normals and transforms the vertices; false when the pools cannot take them or
  // the instance lacks the dynamic vertices named.
  bool Prepare();
};

class BSPRootNode : public BSPVertexNode {
 public:
  void Draw() override;
  int Type() const override { return kRootNode; }
  // References (on loading) and releases (on unloading) every texture of the list that is 0 or
  // more, in list order.
  void LoadTextures() const;
  void UnloadTextures() const;

  const int32_t* textures = nullptr;
  int32_t textureCount = 0;
  int32_t scriptNumber = 0;
};

class BSPSlotNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kSlotNode; }

  Pmatrix rotation;
  Ppoint position;
  int32_t slotNumber = 0;
};

class BSPDofNode : public BSPVertexNode {
 public:
  void Draw() override;
  int Type() const override { return kDofNode; }

  int32_t dofNumber = 0;
  Pmatrix rotation;
  Ppoint pivot;
};

class BSPSwitchNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kSwitchNode; }

  int32_t switchNumber = 0, numChildren = 0;
  BSPNode** subTrees = nullptr;
};

class BSPSplitNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kSplitNode; }

  Ppoint normal;
  float d = 0.0f;
  BSPNode* front = nullptr;
  BSPNode* back = nullptr;
};

class BSPPrimNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kPrimNode; }

  Prim* prim = nullptr;
};

class BSPTwoSidedNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kTwoSidedNode; }

  Prim* front = nullptr;
  Prim* back = nullptr;
};

class BSPOneSidedNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kOneSidedNode; }

  Prim* prim = nullptr;
};

class BSPBillboardNode : public BSPNode {
 public:
  void Draw() override;
  int Type() const override { return kBillboardNode; }

  const Ppoint* coords = nullptr;
  int32_t vertexCount = 0, kind = 0;
  BSPNode* child = nullptr;
};

class BSPLightNode : public BSPPrimNode {
 public:
  void Draw() override;
  int Type() const override { return kLightNode; }

  Ppoint normal;
  float d = 0.0f;
  int32_t frontColour = 0, backColour = 0;
};
