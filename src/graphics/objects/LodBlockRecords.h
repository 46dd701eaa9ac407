#pragma once
// The records inside a level-of-detail block of the .LOD file: the nodes and primitives of one
// model's level of detail, as the decoder (BSPDecode.cpp) reads them and the block writer
// (LodBlockWriter.h) writes them.
//
// Block
//   Offset  Size           Field
//        0     4           tag count n (int32; at most the header's largest tag count)
//        4     4n          node tags: the type (1 to 11) of every node, in decode order
//   4 + 4n     the rest    node data: node and primitive records and the arrays they point to
//
// Inside the node data every reference is an int32 byte offset from the start of the node data;
// the root node (type 2) starts at offset 0. Decode order: a node takes the next tag, then its
// next sibling is decoded (when its next-sibling offset is 0 or more), then its own children in
// the order given below. Primitives take no tags. Every field is 4 bytes.
//
// Every node begins with
//        0     4  run time: the node's class (any value)
//        4     4  offset of the next sibling, negative for none
#include <cstdint>

#include "platform/ByteFields.h"

enum BSPNodeType : int32_t {
  kVertexNode = 1,
  kRootNode = 2,
  kSlotNode = 3,
  kDofNode = 4,
  kSwitchNode = 5,
  kSplitNode = 6,
  kPrimNode = 7,
  kTwoSidedNode = 8,
  kOneSidedNode = 9,
  kBillboardNode = 10,
  kLightNode = 11,
};

struct NodeHeadRecord {
  int32_t next = -1;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(4);  // run time: the node's class
    io.S32(next);
  }
};

template <class Io, int N>
constexpr void FloatArray(Io& io, float (&values)[N]) {
  for (float& value : values) io.F32(value);
}

// Type 1, vertex node (36 bytes); child: the list at `child` (always present)
//        8  offset of the vertex coordinates (vertex count x 3 floats)
//       12  vertex count         16  dynamic count (the last ones come from the instance)
//       20  first dynamic vertex (index into the instance's dynamic vertices)
//       24  offset of the normals (normal count x 3 floats)   28  normal count
//       32  offset of the first child
struct VertexNodeRecord : NodeHeadRecord {
  int32_t coords = 0, vertexCount = 0, dynamicCount = 0, firstDynamic = 0, normals = 0, normalCount = 0, child = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(coords);
    io.S32(vertexCount);
    io.S32(dynamicCount);
    io.S32(firstDynamic);
    io.S32(normals);
    io.S32(normalCount);
    io.S32(child);
  }
};

// Type 2, root node (48 bytes): a vertex node, then
//       36  offset of the texture list (int32 texture-bank numbers, -1 none)
//       40  texture-list length (a run of length / texture-set count per texture set)
//       44  script number (0 none, 1 to 18)
struct RootNodeRecord : VertexNodeRecord {
  int32_t textures = 0, textureCount = 0, script = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    VertexNodeRecord::Fields(io);
    io.S32(textures);
    io.S32(textureCount);
    io.S32(script);
  }
};

// Type 3, slot node (60 bytes); no children
//        8  rotation of the attached object, 9 floats row-major
//       44  position of the slot, 3 floats        56  slot number
struct SlotNodeRecord : NodeHeadRecord {
  float rotation[9] = {};
  float position[3] = {};
  int32_t slot = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    FloatArray(io, rotation);
    FloatArray(io, position);
    io.S32(slot);
  }
};

// Type 4, degree-of-freedom node (88 bytes): a vertex node, then
//       36  degree-of-freedom number   40  rotation of the part's frame, 9 floats row-major
//       76  pivot position, 3 floats
struct DofNodeRecord : VertexNodeRecord {
  int32_t dof = 0;
  float rotation[9] = {};
  float pivot[3] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    VertexNodeRecord::Fields(io);
    io.S32(dof);
    FloatArray(io, rotation);
    FloatArray(io, pivot);
  }
};

// Type 5, switch node (20 bytes); children: each of the array, in array order
//        8  switch number   12  child count (32 usable)   16  offset of child-count int32 offsets
struct SwitchNodeRecord : NodeHeadRecord {
  int32_t switchNumber = 0, childCount = 0, children = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(switchNumber);
    io.S32(childCount);
    io.S32(children);
  }
};

// Type 6, splitting node (32 bytes); children: the first list, then the second (both present)
//        8  plane normal, 3 floats   20  plane distance   24  first list   28  second list
struct SplitNodeRecord : NodeHeadRecord {
  float normal[3] = {};
  float d = 0.0f;
  int32_t front = 0, back = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    FloatArray(io, normal);
    io.F32(d);
    io.S32(front);
    io.S32(back);
  }
};

// Types 7 (primitive node) and 9 (one-sided primitive node), 12 bytes
//        8  offset of the primitive record
struct PrimNodeRecord : NodeHeadRecord {
  int32_t prim = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(prim);
  }
};

// Type 8, two-sided primitive node (16 bytes)
//        8  offset of the front primitive   12  offset of the back primitive
struct TwoSidedNodeRecord : NodeHeadRecord {
  int32_t front = 0, back = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(front);
    io.S32(back);
  }
};

// Type 10, billboard node (24 bytes); child: the single node at `child`
//        8  offset of the vertex coordinates   12  vertex count
//       16  kind (2 upright, any other facing)  20  offset of the child node
struct BillboardNodeRecord : NodeHeadRecord {
  int32_t coords = 0, vertexCount = 0, kind = 0, child = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(coords);
    io.S32(vertexCount);
    io.S32(kind);
    io.S32(child);
  }
};

// Type 11, two-coloured light node (36 bytes); the primitive (points or a line) is decoded
//        8  offset of the primitive   12  plane normal, 3 floats   24  plane distance
//       28  colour number on the front side   32  colour number on the back side
struct LightNodeRecord : NodeHeadRecord {
  int32_t prim = 0;
  float normal[3] = {};
  float d = 0.0f;
  int32_t frontColour = 0, backColour = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    NodeHeadRecord::Fields(io);
    io.S32(prim);
    FloatArray(io, normal);
    io.F32(d);
    io.S32(frontColour);
    io.S32(backColour);
  }
};

// The form of a primitive type: which fields follow its polygon plane.
enum class PrimForm { points, line, F, FL, G, GL, TF, TFL, TG, TGL };
inline constexpr int kPrimTypeCount = 28;
constexpr PrimForm FormOf(int32_t type) {
  constexpr PrimForm kForms[kPrimTypeCount] = {
      PrimForm::points, PrimForm::line, PrimForm::F,  PrimForm::FL,  PrimForm::G,  PrimForm::GL,  PrimForm::TF,
      PrimForm::TFL,    PrimForm::TG,   PrimForm::TGL, PrimForm::TF,  PrimForm::TFL, PrimForm::TG,  PrimForm::TGL,
      PrimForm::F,      PrimForm::FL,   PrimForm::G,  PrimForm::GL,  PrimForm::TF, PrimForm::TFL, PrimForm::TG,
      PrimForm::TGL,    PrimForm::TF,   PrimForm::TFL, PrimForm::TG,  PrimForm::TGL, PrimForm::TF,  PrimForm::TF};
  return type >= 0 && type < kPrimTypeCount ? kForms[type] : PrimForm::points;
}
constexpr bool IsTextured(PrimForm form) { return form >= PrimForm::TF; }
constexpr bool HasColourList(PrimForm form) {
  return form == PrimForm::G || form == PrimForm::GL || form == PrimForm::TG || form == PrimForm::TGL;
}
constexpr bool HasIntensityList(PrimForm form) { return form == PrimForm::GL || form == PrimForm::TGL; }
constexpr bool HasOneIntensity(PrimForm form) { return form == PrimForm::FL || form == PrimForm::TFL; }
constexpr bool HasOneColour(PrimForm form) { return !HasColourList(form); }

// Primitive record: 12 bytes, then by type
//        0  primitive type, 0 to 27   4  vertex count n   8  offset of n int32 vertex numbers
// types 0 (points) and 1 (line): 12 colour number
// types 2 to 27 (polygons, n at least 3, a fan): 12 plane normal (3 floats), 24 plane distance,
// then from 28 by form:
//   F    colour number                     FL   colour number, intensity number
//   G    offset of n colour numbers        GL   offset of n colour numbers, offset of n intensities
//   TF   colour, texture number, offset of n texture coordinates (u, v floats)
//   TFL  colour, intensity, texture number, offset of the coordinates
//   TG   offset of the colours, texture number, offset of the coordinates
//   TGL  offset of the colours, offset of the intensities, texture number, offset of the coordinates
// A type outside 0 to 27 ends the record after its 12 bytes (the decoder refuses it).
struct PrimRecord {
  int32_t type = 0, vertexCount = 0, vertices = 0;
  float normal[3] = {};
  float d = 0.0f;
  int32_t colour = 0;      // one colour number, or the offset of the colour numbers
  int32_t intensity = 0;   // one intensity number, or the offset of the intensity numbers
  int32_t texture = 0;     // texture number
  int32_t uvs = 0;         // offset of the texture coordinates

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(type);
    io.S32(vertexCount);
    io.S32(vertices);
    if (type < 0 || type >= kPrimTypeCount) return;
    const PrimForm form = FormOf(type);
    if (form == PrimForm::points || form == PrimForm::line) {
      io.S32(colour);
      return;
    }
    FloatArray(io, normal);
    io.F32(d);
    io.S32(colour);
    if (form == PrimForm::FL || form == PrimForm::GL || form == PrimForm::TFL || form == PrimForm::TGL) {
      io.S32(intensity);
    }
    if (IsTextured(form)) {
      io.S32(texture);
      io.S32(uvs);
    }
  }
};
