// The primitive drawers and the draw tables by type (PolyLib.h).
#include "graphics/objects/PolyLib.h"

#include "graphics/device/ContextQLR.h"
#include "graphics/objects/TextureBank.h"

namespace {

StateStackClass& S() { return TheStateStack; }

// Every drawer: the vertex counter, and the context's view of the pools made current.
bool Begin(const Prim* prim) {
  StateStackClass& s = S();
  // Counted before the context check, so the total includes primitives that a drawer goes on to
  // drop or has no context to draw in.
  s.polyVertexCount += static_cast<uint32_t>(prim->nVerts);
  if (s.context_ == nullptr) return false;
  s.SyncPools();
  return true;
}

// The type indexes the table unchecked and must lie in 0 to 27.
void State(const Prim* prim) { S().context_->RestoreState(S().renderTable[prim->type]); }

// Sets the one colour of a whole primitive; -1 is passed for an intensity or colour the form does
// not carry. In these flags and in the operations given to Poly, 1 goes with colour, 2 with
// intensity, 4 with texture and 8 with fog, so 11 is a lit colour in fog. A refusal is counted
// here, so callers just return.
bool Colour(int intensity, int flags, int colour) {
  if (S().SetPolyColor(intensity, flags, colour)) return true;
  S().CountDropped();
  return false;
}

// The texture of the primitive's number in the current texture set. A number the run does not
// hold, or an entry of none, selects nothing (the last texture stays); a bank texture whose texels
// have not arrived yet is not drawn.
bool SelectTexture(const Prim* prim) {
  const StateStackClass& s = S();
  // The range is tested before the run is read: with a run of 4, numbers 0 to 3 are looked up,
  // while 4 draws with the texture already selected.
  if (s.textureRun == nullptr || prim->texIndex < 0 || prim->texIndex >= s.textureRunSize) return true;
  const int number = s.textureRun[prim->texIndex];
  if (!TextureBankClass::IsValidID(number)) return true;
  return TextureBankClass::Select(number);
}

void Poly(const Prim* prim, uint32_t operations, const int32_t* colours, const int32_t* intensities, const float* uvs,
          bool forceColour) {
  // forceColour is true in just those drawers that set a polygon colour through Colour beforehand.
  // Those with a colour or intensity per vertex, and the plain textured one without fog, pass
  // false.
  S().context_->DrawPoly(operations, prim->nVerts, prim->xyz, colours, intensities, uvs, forceColour);
}

template <bool kFog>
void Points(const Prim* prim) {
  if (!Begin(prim) || !Colour(-1, kFog ? 9 : 1, prim->rgba)) return;
  S().context_->RestoreState(0);
  S().context_->DrawPoints(0, prim->nVerts, prim->xyz);
}

template <bool kFog>
void Line(const Prim* prim) {
  StateStackClass& s = S();
  if (!Begin(prim)) return;
  // The limit takes in the scratch vertices, because ClipLine hands over copies numbered just past
  // the frame's own: with 10 vertices in the frame a plain line may name 0 to 9, and a clipped one
  // names 10 and 11.
  const int a = prim->xyz[0], b = prim->xyz[1], limit = s.FrameVertexCount() + s.scratchVertices;
  if (a < 0 || a >= limit || b < 0 || b >= limit) {
    s.CountDropped();
    return;
  }
  if (!Colour(-1, kFog ? 9 : 1, prim->rgba)) return;
  s.context_->RestoreState(0);
  s.context_->DrawLine(s.Vertex(a), s.Vertex(b));
}

template <bool kFog>
void PolyC(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (Colour(-1, kFog ? 9 : 1, prim->rgba)) Poly(prim, 0, nullptr, nullptr, nullptr, true);
}

template <bool kFog>
void PolyCL(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (Colour(prim->I, kFog ? 11 : 3, prim->rgba)) Poly(prim, 0, nullptr, nullptr, nullptr, true);
}

template <bool kFog>
void PolyCV(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  // The colours come per vertex, so no polygon colour is set and the operations carry the flags
  // that Colour gets in PolyC.
  Poly(prim, kFog ? 9 : 1, prim->rgbas, nullptr, nullptr, false);
}

template <bool kFog>
void PolyCVLV(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  Poly(prim, kFog ? 11 : 3, prim->rgbas, prim->Is, nullptr, false);
}

template <bool kFog>
void PolyT(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  // A textured polygon has no colour number of its own, yet its fog form still sets a polygon
  // colour, with flag 8 alone; without fog that step is left out.
  if (kFog && !Colour(-1, 8, -1)) return;
  if (SelectTexture(prim)) Poly(prim, 4, nullptr, nullptr, prim->uvs, kFog);
}

template <bool kFog>
void PolyTL(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  // The colour goes first: if it is refused, the drop is counted and the texture selection is left
  // untouched, whereas a texture that is not ready skips the polygon without a count here.
  if (Colour(prim->I, kFog ? 10 : 2, -1) && SelectTexture(prim)) Poly(prim, 4, nullptr, nullptr, prim->uvs, true);
}

template <bool kFog>
void PolyTLV(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (SelectTexture(prim)) Poly(prim, kFog ? 14 : 6, nullptr, prim->Is, prim->uvs, false);
}

}  // namespace

// These plain functions give each template instance a name that the tables here and the clip
// wrappers in PolyLibClip.cpp can refer to, since the templates are local to this file.
void DrawPointsC(const Prim* prim) { Points<false>(prim); }
void DrawPointsCFog(const Prim* prim) { Points<true>(prim); }
void DrawLineC(const Prim* prim) { Line<false>(prim); }
void DrawLineCFog(const Prim* prim) { Line<true>(prim); }
void DrawPolyC(const Prim* prim) { PolyC<false>(prim); }
void DrawPolyCFog(const Prim* prim) { PolyC<true>(prim); }
void DrawPolyCL(const Prim* prim) { PolyCL<false>(prim); }
void DrawPolyCLFog(const Prim* prim) { PolyCL<true>(prim); }
void DrawPolyCV(const Prim* prim) { PolyCV<false>(prim); }
void DrawPolyCVFog(const Prim* prim) { PolyCV<true>(prim); }
void DrawPolyCVLV(const Prim* prim) { PolyCVLV<false>(prim); }
void DrawPolyCVLVFog(const Prim* prim) { PolyCVLV<true>(prim); }
void DrawPolyT(const Prim* prim) { PolyT<false>(prim); }
void DrawPolyTFog(const Prim* prim) { PolyT<true>(prim); }
void DrawPolyTL(const Prim* prim) { PolyTL<false>(prim); }
void DrawPolyTLFog(const Prim* prim) { PolyTL<true>(prim); }
void DrawPolyTLV(const Prim* prim) { PolyTLV<false>(prim); }
void DrawPolyTLVFog(const Prim* prim) { PolyTLV<true>(prim); }

// The textured drawers that keep their colour have no fog twin: the textured fog table holds these
// same functions, and none of them passes flag 8.
void DrawPolyTC(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (Colour(-1, 1, prim->rgba) && SelectTexture(prim)) Poly(prim, 4, nullptr, nullptr, prim->uvs, true);
}

void DrawPolyTCL(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (Colour(prim->I, 3, prim->rgba) && SelectTexture(prim)) Poly(prim, 4, nullptr, nullptr, prim->uvs, true);
}

void DrawPolyTCV(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (SelectTexture(prim)) Poly(prim, 5, prim->rgbas, nullptr, prim->uvs, false);
}

void DrawPolyTCVLV(const Prim* prim) {
  if (!Begin(prim)) return;
  State(prim);
  if (SelectTexture(prim)) Poly(prim, 7, prim->rgbas, prim->Is, prim->uvs, false);
}

namespace polytables {

// By type: 0 points, 1 line, 2-5 F FL G GL, 6-9 TF TFL TG TGL, 10-13 the same, 14-17 blended
// F FL G GL, 18-21 and 22-25 blended TF TFL TG TGL, 26 TF, 27 TF.
const PolyDrawFunc kDraw[kTables][kPrimTypeCount] = {
    {DrawPointsC, DrawLineC, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV, DrawPolyT, DrawPolyTL, DrawPolyT,
     DrawPolyTLV, DrawPolyT, DrawPolyTL, DrawPolyT, DrawPolyTLV, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV,
     DrawPolyTC, DrawPolyTCL, DrawPolyTCV, DrawPolyTCVLV, DrawPolyTC, DrawPolyTCL, DrawPolyTCV, DrawPolyTCVLV,
     DrawPolyT, DrawPolyTC},
    {DrawPointsCFog, DrawLineCFog, DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyTFog,
     DrawPolyTLFog, DrawPolyTFog, DrawPolyTLVFog, DrawPolyTFog, DrawPolyTLFog, DrawPolyTFog, DrawPolyTLVFog,
     DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyTC, DrawPolyTCL, DrawPolyTCV,
     DrawPolyTCVLV, DrawPolyTC, DrawPolyTCL, DrawPolyTCV, DrawPolyTCVLV, DrawPolyTFog, DrawPolyTC},
    {DrawPointsC, DrawLineC, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV, DrawPolyC, DrawPolyCL, DrawPolyCV,
     DrawPolyCVLV, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV,
     DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV, DrawPolyC, DrawPolyCL, DrawPolyCV, DrawPolyCVLV, DrawPolyC,
     DrawPolyC},
    {DrawPointsCFog, DrawLineCFog, DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyCFog,
     DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog,
     DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog,
     DrawPolyCVLVFog, DrawPolyCFog, DrawPolyCLFog, DrawPolyCVFog, DrawPolyCVLVFog, DrawPolyCFog, DrawPolyCFog},
};

// Context state numbers by type.
const int kFarA[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 2, 6, 2, 10, 4, 8, 4, 11, 14, 14, 15, 15, 16, 20, 24, 28, 18, 22,
                                   25, 30, 54, 16};
// Differs from kFarA in the textured types 6 to 13, 18 to 25 and 27; type 26 keeps 54 in both.
const int kNearA[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 3, 7, 3, 12, 5, 9, 5, 13, 14, 14, 15, 15, 17, 21, 26, 29, 19,
                                    23, 27, 31, 54, 17};
// Only types 6 to 13 and 26 change against kFarA. The other textured types keep their states, as
// their drawers do not fog either.
const int kFarFogA[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 32, 36, 32, 44, 34, 38, 34, 46, 14, 14, 15, 15, 16, 20, 24,
                                      28, 18, 22, 25, 30, 55, 16};
const int kNearFogA[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 33, 37, 33, 45, 35, 39, 35, 47, 14, 14, 15, 15, 17, 21, 26,
                                       29, 19, 23, 27, 31, 55, 17};
// Family B parts from kFarA at types 6 to 9 only; 10 to 13 stay the same.
const int kFarB[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 48, 58, 48, 59, 4, 8, 4, 11, 14, 14, 15, 15, 16, 20, 24, 28, 18,
                                   22, 25, 30, 54, 16};
// Against kNearA, types 6 to 9 and 27 differ, 27 being 88 instead of 17.
const int kNearB[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 68, 67, 68, 66, 5, 9, 5, 13, 14, 14, 15, 15, 17, 21, 26, 29, 19,
                                    23, 27, 31, 54, 88};
// Equal to kNearFogA but for type 27, which takes 89.
const int kNearFogB[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 33, 37, 33, 45, 35, 39, 35, 47, 14, 14, 15, 15, 17, 21, 26,
                                       29, 19, 23, 27, 31, 55, 89};
// Types 18 to 25 repeat the states of 14 to 17, in step with the untextured draw tables, which
// give them the plain colour drawers.
const int kUntextured[kPrimTypeCount] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 14, 14, 15, 15, 14, 14, 15, 15,
                                         14, 14, 15, 15, 0, 14};

}  // namespace polytables
