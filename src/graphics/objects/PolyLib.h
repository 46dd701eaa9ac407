#pragma once
// The primitives of a level of detail and their drawers. A primitive is a point set, a line or a
// convex polygon (drawn as a fan) of one of 28 types; its form (LodBlockRecords.h) says which
// colour, intensity and texture data it carries, its group which drawer and render state it takes.
//
//   types 0 points, 1 line; 2-5 opaque colour polygons; 6-9 and 10-13 textured polygons (two sets
//   of states); 14-17 blended colour polygons; 18-21 and 22-25 blended textured polygons that
//   keep their colour; 26 textured with its own state; 27 as 18 with its own near state.
//
// Vertex numbers count from the base of the current frame's transformed vertices, intensity
// numbers likewise, colour numbers index the current colour table (ColorBank.h), texture numbers
// the current texture set's run of the root node's texture list. Drawing goes through tables of
// 28 drawers by type (the textured and untextured tables, each with a fog twin, and their clipped
// forms, PolyLibClip.h); the render state of a type comes from the current render-state table.
//
// Each drawer checks the numbers it is given against what the current frame holds and drops (and
// counts) a primitive that names more.
#include <cstdint>

#include "graphics/objects/LodBlockRecords.h"
#include "graphics/objects/StateStack.h"

struct Prim {
  int32_t type = 0;
  int32_t nVerts = 0;
  const int32_t* xyz = nullptr;    // vertex numbers
  int32_t rgba = 0;                // one colour number (points, line and the F forms)
  int32_t I = 0;                   // one intensity number (the FL forms)
  const int32_t* rgbas = nullptr;  // a colour number per vertex (the G forms)
  const int32_t* Is = nullptr;     // an intensity number per vertex (the GL forms)
  int32_t texIndex = 0;
  const float* uvs = nullptr;      // u, v per vertex (the T forms)
  float normal[3] = {};
  float d = 0.0f;                  // the viewpoint is in front when normal . viewpoint + d >= 0
};

// Polygons have at most 33 vertices (the clip buffers' 38 leave room for one per plane) and
// point sets at most 32.
inline constexpr int kMaxPolyVertices = 33;
inline constexpr int kMaxPoints = 32;

// The drawers; the fog twins differ only in their colour or operation flags.
void DrawPointsC(const Prim* prim);
void DrawPointsCFog(const Prim* prim);
void DrawLineC(const Prim* prim);
void DrawLineCFog(const Prim* prim);
void DrawPolyC(const Prim* prim);
void DrawPolyCFog(const Prim* prim);
void DrawPolyCL(const Prim* prim);
void DrawPolyCLFog(const Prim* prim);
void DrawPolyCV(const Prim* prim);
void DrawPolyCVFog(const Prim* prim);
void DrawPolyCVLV(const Prim* prim);
void DrawPolyCVLVFog(const Prim* prim);
void DrawPolyT(const Prim* prim);
void DrawPolyTFog(const Prim* prim);
void DrawPolyTL(const Prim* prim);
void DrawPolyTLFog(const Prim* prim);
void DrawPolyTLV(const Prim* prim);
void DrawPolyTLVFog(const Prim* prim);
void DrawPolyTC(const Prim* prim);
void DrawPolyTCL(const Prim* prim);
void DrawPolyTCV(const Prim* prim);
void DrawPolyTCVLV(const Prim* prim);

// The draw and render-state tables (PolyLibTables.cpp).
namespace polytables {
enum Table { textured, texturedFog, untextured, untexturedFog, kTables };
extern const PolyDrawFunc kDraw[kTables][kPrimTypeCount];
extern const ClipDrawFunc kClipped[kTables][kPrimTypeCount];
// Render states: family A and B, far and near, without and with fog; the untextured one.
extern const int kFarA[kPrimTypeCount], kNearA[kPrimTypeCount], kFarFogA[kPrimTypeCount], kNearFogA[kPrimTypeCount];
extern const int kFarB[kPrimTypeCount], kNearB[kPrimTypeCount], kNearFogB[kPrimTypeCount];
extern const int kUntextured[kPrimTypeCount];
}  // namespace polytables
