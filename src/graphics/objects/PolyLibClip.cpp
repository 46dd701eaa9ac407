/*
 * Clips primitives against the near plane and the four side planes before they reach the plain
 * drawers. ClipTestPrim sorts each one by its vertices' flags: wholly beyond one plane is skipped,
 * wholly inside goes to the plain table, and the rest goes through the clip table, whose wrappers
 * clip a copy and pass it to a plain drawer. New vertices, intensities and colours are written
 * past the current contents of shared pools and given up once the primitive is drawn, so one
 * primitive must be finished before the next begins.
 */
#include "graphics/objects/PolyLibClip.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/objects/ColorBank.h"

namespace {

constexpr const char* kSource = "PolyLibClip";

StateStackClass& S() { return TheStateStack; }

struct ClipVertex {
  int32_t vertex = 0, colour = 0, intensity = 0;
  float u = 0.0f, v = 0.0f;
};

// Where a segment from p to c crosses a plane: the parameter, the camera-space point and its
// clip flags.
struct Cut {
  float t = 1.0f, y = 0.0f, z = 0.0f, x = 1.0f;
  int32_t flags = 0;
  bool onNearPlane = false;
};

// The crossing of depth 1; its flags are found against depth 1 without a division.
Cut ClipNear(const ClipRecord& p, const ClipRecord& c) {
  Cut cut;
  // The two ends lie on different sides of depth 1, so the divisor is not zero: depths 0.5 and 2.5
  // give t = 0.5 / 2 = 0.25.
  cut.t = (1.0f - p.x) / (c.x - p.x);
  cut.y = p.y + cut.t * (c.y - p.y);
  cut.z = p.z + cut.t * (c.z - p.z);
  cut.x = 1.0f;
  cut.flags = GetRangeClipFlags(cut.y, 1.0f);
  // At depth 1 the top and bottom planes sit at z = -1 and z = 1. The later passes go by these
  // flags when they test the new vertex against the side planes.
  if (cut.z > 1.0f) {
    cut.flags |= ClipFlag::bottom;
  } else if (cut.z < -1.0f) {
    cut.flags |= ClipFlag::top;
  }
  cut.onNearPlane = true;
  return cut;
}

// The crossing of a side plane (y = -x left, y = x right, z = -x top, z = x bottom).
Cut ClipEdge(const ClipRecord& p, const ClipRecord& c, int32_t plane) {
  const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
  Cut cut;
  switch (plane) {
    case ClipFlag::left: cut.t = (p.y + p.x) / (-dx - dy); break;
    // Follows from p.y + t * dy = p.x + t * dx: with p at x 2, y 1 and c at x 2, y 4 this gives t
    // = -1 / -3 and a crossing at y 2.
    case ClipFlag::right: cut.t = (p.y - p.x) / (dx - dy); break;
    case ClipFlag::top: cut.t = (p.z + p.x) / (-dx - dz); break;
    case ClipFlag::bottom: cut.t = (p.z - p.x) / (dx - dz); break;
    default: LogError("Bad clip type!", __LINE__, kSource, kBuildDate); break;
  }
  cut.x = p.x + cut.t * dx;
  cut.y = p.y + cut.t * dy;
  cut.z = p.z + cut.t * dz;
  // A crossing at the top or bottom may still lie beyond left or right, which are cut later. Top
  // and bottom are already done when left or right is cut, so those crossings get no flags.
  cut.flags = plane == ClipFlag::top || plane == ClipFlag::bottom ? GetRangeClipFlags(cut.y, cut.x) : 0;
  return cut;
}

Cut CutOf(const ClipRecord& p, const ClipRecord& c, int32_t plane) {
  return plane == ClipFlag::nearPlane ? ClipNear(p, c) : ClipEdge(p, c, plane);
}

// Vertex `number` of the current frame becomes the crossing: its clip record and its transformed
// vertex as the projection gives it.
void Store(int number, const Cut& cut) {
  StateStackClass& s = S();
  s.Clip(number) = ClipRecord{cut.flags, cut.y, cut.z, cut.x};
  float* screen = s.Vertex(number);
  if (cut.onNearPlane) {
    screen[0] = cut.y * s.scaleX + s.centreX;
    screen[1] = cut.z * s.scaleY + s.centreY;
    screen[2] = 1.0f;
  } else {
    // Camera y becomes screen x and camera z screen y. With scaleX and centreX both 320, y 2 at
    // depth 4 lands at 0.5 * 320 + 320 = 480.
    screen[0] = cut.y / cut.x * s.scaleX + s.centreX;
    screen[1] = cut.z / cut.x * s.scaleY + s.centreY;
    screen[2] = cut.x;
  }
}

// The new vertices of one polygon's clip: numbered after the pool contents, with the lists the
// clip carries along interpolated.
class Scratch {
 public:
  Scratch(bool colours, bool intensities, bool uvs) : colours_(colours), intensities_(intensities), uvs_(uvs) {
    S().scratchVertices = S().scratchIntensities = 0;
  }

  // The crossing of the plane on the way from p to c; false when scratch space is full.
  bool Make(const ClipVertex& p, const ClipVertex& c, int32_t plane, ClipVertex& out) {
    StateStackClass& s = S();
    // All the space needed is tested before any counter moves, so a false return leaves nothing
    // half made.
    if (s.vertWrite + s.scratchVertices >= StateStackClass::kPoolSize ||
        (colours_ && nextColour_ >= ColorBankClass::kSpareColors) ||
        (intensities_ && s.intensWrite + s.scratchIntensities >= StateStackClass::kPoolSize)) {
      return false;
    }
    const Cut cut = CutOf(s.Clip(p.vertex), s.Clip(c.vertex), plane);
    const float t = cut.t;
    out.vertex = s.FrameVertexCount() + s.scratchVertices++;
    Store(out.vertex, cut);
    if (colours_) {
      // New colours go to the spare entries after the table's regular ones and interpolate
      // linearly: with t 0.25, a red of 0.2 and one of 0.6 give 0.3.
      BankColor* table = ColorBankClass::CurrentTable();
      out.colour = ColorBankClass::ColorCount() + nextColour_++;
      const BankColor a = table[p.colour], b = table[c.colour];
      table[out.colour] = BankColor{a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b),
                                    a.a + t * (b.a - a.a)};
    }
    if (intensities_) {
      out.intensity = s.FrameIntensityCount() + s.scratchIntensities++;
      const float a = s.Intensity(p.intensity), b = s.Intensity(c.intensity);
      *s.IntensitySlot(out.intensity) = a + t * (b - a);
    }
    if (uvs_) {
      out.u = p.u + t * (c.u - p.u);
      out.v = p.v + t * (c.v - p.v);
    }
    return true;
  }

 private:
  bool colours_, intensities_, uvs_;
  int nextColour_ = 0;
};

// One plane's pass over the polygon in `in`, into `out`; false when the polygon does not fit or
// the scratch space runs out. With `running`, the flags of the new vertices are added.
bool Pass(Scratch& scratch, int32_t plane, const ClipVertex* in, int count, ClipVertex* out, int& outCount,
          int32_t* running) {
  outCount = 0;
  const auto outside = [&](const ClipVertex& vertex) { return (S().Clip(vertex.vertex).flags & plane) != 0; };
  // Starting from the last corner takes in the closing edge. An edge that changes sides yields one
  // crossing and a corner inside is kept, so a square with one corner outside comes out with 5
  // corners.
  const ClipVertex* previous = &in[count - 1];
  for (int i = 0; i < count; ++i) {
    const ClipVertex* current = &in[i];
    const bool previousOut = outside(*previous), currentOut = outside(*current);
    if (previousOut != currentOut) {
      if (outCount >= kClipBufferSize) return false;
      ClipVertex made;
      if (!scratch.Make(*previous, *current, plane, made)) return false;
      if (running != nullptr) *running |= S().Clip(made.vertex).flags;
      out[outCount++] = made;
    }
    if (!currentOut) {
      if (outCount >= kClipBufferSize) return false;
      out[outCount++] = *current;
    }
    previous = current;
  }
  return true;
}

// The plain drawer of the primitive's type draws the copy, its scratch counted in the pools.
void DrawClipped(PolyDrawFunc drawer, const Prim& copy) {
  drawer(&copy);
  // Zeroing the counts takes the scratch vertices out of the range the line drawer accepts, so no
  // later line can name them.
  S().scratchVertices = S().scratchIntensities = 0;
}

template <PolyDrawFunc kDrawer>
void PointsWrapper(const Prim* prim, int) {
  ClipPoints(prim, kDrawer);
}

template <PolyDrawFunc kDrawer>
void LineWrapper(const Prim* prim, int) {
  ClipLine(prim, kDrawer);
}

template <PolyDrawFunc kDrawer, bool kColours, bool kIntensities, bool kUVs>
void PolyWrapper(const Prim* prim, int flags) {
  const int n = prim->nVerts;
  if (n < 3 || n > kMaxPolyVertices) return;
  int32_t xyz[kClipBufferSize], colours[kClipBufferSize], intensities[kClipBufferSize];
  float uvs[2 * kClipBufferSize];
  // ClipPolygon rewrites its lists in place, so it gets copies and the primitive's own lists stay
  // unchanged.
  std::copy(prim->xyz, prim->xyz + n, xyz);
  if (kColours) std::copy(prim->rgbas, prim->rgbas + n, colours);
  if (kIntensities) std::copy(prim->Is, prim->Is + n, intensities);
  if (kUVs) std::copy(prim->uvs, prim->uvs + 2 * n, uvs);
  int count = n;
  if (!ClipPolygon(flags, count, xyz, kColours ? colours : nullptr, kIntensities ? intensities : nullptr,
                   kUVs ? uvs : nullptr)) {
    S().scratchVertices = S().scratchIntensities = 0;
    return;
  }
  Prim copy = *prim;
  copy.nVerts = count;
  copy.xyz = xyz;
  if (kColours) copy.rgbas = colours;
  if (kIntensities) copy.Is = intensities;
  if (kUVs) copy.uvs = uvs;
  DrawClipped(kDrawer, copy);
}

}  // namespace

void ClipTestPrim(const Prim* prim) {
  StateStackClass& s = S();
  const int frame = s.FrameVertexCount();
  // The first value keeps the flags that every vertex shares, the second those that at least one
  // has. An empty primitive leaves the first at ~0 and is skipped like one out of view.
  int32_t all = ~0, any = 0;
  for (int i = 0; i < prim->nVerts; ++i) {
    const int32_t number = prim->xyz[i];
    if (number < 0 || number >= frame) {
      s.CountDropped();
      return;
    }
    const int32_t flags = s.Clip(number).flags;
    all &= flags;
    any |= flags;
  }
  // A shared flag puts the whole primitive beyond one plane: left, left | top and left share left.
  // Vertices beyond different planes may still span the view, so such a primitive has to be
  // clipped.
  if (all != 0) return;
  if (any == 0) {
    s.plainTable[prim->type](prim);
  } else {
    s.clipTable[prim->type](prim, any);
  }
}

void ClipPoints(const Prim* prim, PolyDrawFunc drawer) {
  int32_t kept[kMaxPoints];
  int count = 0;
  for (int i = 0; i < prim->nVerts && count < kMaxPoints; ++i) {
    // A point is either kept or left out; there is nothing to cut.
    if (S().Clip(prim->xyz[i]).flags == 0) kept[count++] = prim->xyz[i];
  }
  if (count == 0) return;
  Prim copy = *prim;
  copy.nVerts = count;
  copy.xyz = kept;
  drawer(&copy);
}

void ClipLine(const Prim* prim, PolyDrawFunc drawer) {
  StateStackClass& s = S();
  static constexpr int32_t kSides[4] = {ClipFlag::bottom, ClipFlag::top, ClipFlag::right, ClipFlag::left};
  // Each pair of neighbouring numbers is a segment of its own, clipped and drawn separately: three
  // numbers make two draws at most.
  for (int i = 0; i + 1 < prim->nVerts; ++i) {
    if (s.vertWrite + 2 > StateStackClass::kPoolSize) {
      s.CountDropped();
      break;
    }
    // The two ends, copied after the pool contents; the clip moves the copies.
    const int32_t ends[2] = {s.FrameVertexCount(), s.FrameVertexCount() + 1};
    for (int k = 0; k < 2; ++k) {
      const int32_t from = prim->xyz[i + k];
      std::copy(s.Vertex(from), s.Vertex(from) + 3, s.Vertex(ends[k]));
      s.Clip(ends[k]) = s.Clip(from);
    }
    ClipRecord& a = s.Clip(ends[0]);
    ClipRecord& b = s.Clip(ends[1]);
    if ((a.flags & b.flags) != 0) continue;
    // An end outside a plane moves to where the segment crosses it.
    const auto cross = [&](int32_t plane) {
      if ((a.flags & plane) != 0) Store(ends[0], CutOf(a, b, plane));
      if ((b.flags & plane) != 0) Store(ends[1], CutOf(b, a, plane));
    };
    // The near plane comes first: after it both ends have a depth of at least 1, and Store can
    // divide by the depth of a side crossing.
    cross(ClipFlag::nearPlane);
    for (const int32_t plane : kSides) {
      // A moved end has new flags, and these may show that the segment passes a corner of the view
      // without entering it.
      if ((a.flags & b.flags) != 0) break;
      cross(plane);
    }
    if ((a.flags & b.flags) != 0) continue;
    // Lets the line drawer accept the two numbers past the frame's own; the count goes back to 0
    // after the draw.
    s.scratchVertices = 2;
    Prim copy = *prim;
    copy.nVerts = 2;
    copy.xyz = ends;
    drawer(&copy);
    s.scratchVertices = 0;
  }
}

bool ClipPolygon(int flags, int& count, int32_t* xyz, int32_t* rgba, int32_t* intensities, float* uvs) {
  StateStackClass& s = S();
  if (count < 3 || count > kClipBufferSize) return false;
  ClipVertex buffers[2][kClipBufferSize];
  for (int i = 0; i < count; ++i) {
    ClipVertex& v = buffers[0][i];
    v.vertex = xyz[i];
    if (rgba != nullptr) v.colour = rgba[i];
    if (intensities != nullptr) v.intensity = intensities[i];
    if (uvs != nullptr) {
      v.u = uvs[2 * i];
      v.v = uvs[2 * i + 1];
    }
  }
  // Colours interpolate in the current table, so an old number must name an entry of it.
  const int colours = ColorBankClass::ColorCount() + ColorBankClass::kSpareColors;
  for (int i = 0; i < count; ++i) {
    // Out-of-range numbers are refused before anything is interpolated, as Make reads the colour
    // table and the intensities without a check. Vertex numbers are not tested here; ClipTestPrim
    // has done that on its way to the clip table.
    const ClipVertex& v = buffers[0][i];
    if ((rgba != nullptr && (v.colour < 0 || v.colour >= colours || ColorBankClass::CurrentTable() == nullptr)) ||
        (intensities != nullptr && (v.intensity < 0 || v.intensity >= s.FrameIntensityCount()))) {
      s.CountDropped();
      return false;
    }
  }
  Scratch scratch(rgba != nullptr, intensities != nullptr, uvs != nullptr);
  int32_t running = flags;
  int in = 0, n = count;
  // The order matters: near first, so that later crossings have a depth to divide by, then bottom
  // and top before right and left, because ClipEdge gives new flags for the last two only.
  static constexpr int32_t kPlanes[5] = {ClipFlag::nearPlane, ClipFlag::bottom, ClipFlag::top, ClipFlag::right,
                                         ClipFlag::left};
  for (const int32_t plane : kPlanes) {
    // Planes that no corner is beyond are passed over. A near crossing can carry a side flag that
    // the caller's flags do not hold, so the near pass adds the flags of its new corners to this
    // mask.
    if ((running & plane) == 0) continue;
    int made = 0;
    if (!Pass(scratch, plane, buffers[in], n, buffers[1 - in], made,
              plane == ClipFlag::nearPlane ? &running : nullptr)) {
      s.CountDropped();
      return false;
    }
    in = 1 - in;
    n = made;
    // Fewer than three corners left means nothing to draw, which is not counted as a drop.
    if (n < 3) return false;
  }
  count = n;
  for (int i = 0; i < n; ++i) {
    // The corners go back in reverse order, and the other lists turn with them so that each value
    // stays with its corner: of 5 corners, number 4 comes first.
    const ClipVertex& v = buffers[in][n - 1 - i];
    xyz[i] = v.vertex;
    if (rgba != nullptr) rgba[i] = v.colour;
    if (intensities != nullptr) intensities[i] = v.intensity;
    if (uvs != nullptr) {
      uvs[2 * i] = v.u;
      uvs[2 * i + 1] = v.v;
    }
  }
  return true;
}

// One test serves all 28 types; the choice by type follows inside it, through plainTable and
// clipTable.
const PolyDrawFunc kClipTestTable[kPrimTypeCount] = {
    ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim,
    ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim,
    ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim,
    ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim, ClipTestPrim};

namespace polytables {
namespace {
// The wrappers by drawer, with the lists each interpolates.
template <PolyDrawFunc D>
constexpr ClipDrawFunc kPts = PointsWrapper<D>;
template <PolyDrawFunc D>
constexpr ClipDrawFunc kLn = LineWrapper<D>;
// A single colour or intensity holds for the whole polygon, so only the vertex numbers are
// clipped.
template <PolyDrawFunc D>
constexpr ClipDrawFunc kC = PolyWrapper<D, false, false, false>;  // one colour: C, CL
template <PolyDrawFunc D>
constexpr ClipDrawFunc kCV = PolyWrapper<D, true, false, false>;
template <PolyDrawFunc D>
constexpr ClipDrawFunc kCVLV = PolyWrapper<D, true, true, false>;
template <PolyDrawFunc D>
constexpr ClipDrawFunc kT = PolyWrapper<D, false, false, true>;  // T, TL, TC, TCL
template <PolyDrawFunc D>
constexpr ClipDrawFunc kTLV = PolyWrapper<D, false, true, true>;
template <PolyDrawFunc D>
constexpr ClipDrawFunc kTCV = PolyWrapper<D, true, false, true>;
template <PolyDrawFunc D>
constexpr ClipDrawFunc kTCVLV = PolyWrapper<D, true, true, true>;
}  // namespace

// Laid out as kDraw, with each entry wrapping the drawer that kDraw holds for the same table and
// type. A change to one table has to be made in the other too, or a polygon would change its look
// on meeting the edge of the view.
const ClipDrawFunc kClipped[kTables][kPrimTypeCount] = {
    {kPts<DrawPointsC>, kLn<DrawLineC>, kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>,
     kT<DrawPolyT>, kT<DrawPolyTL>, kT<DrawPolyT>, kTLV<DrawPolyTLV>, kT<DrawPolyT>, kT<DrawPolyTL>, kT<DrawPolyT>,
     kTLV<DrawPolyTLV>, kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>, kT<DrawPolyTC>,
     kT<DrawPolyTCL>, kTCV<DrawPolyTCV>, kTCVLV<DrawPolyTCVLV>, kT<DrawPolyTC>, kT<DrawPolyTCL>, kTCV<DrawPolyTCV>,
     kTCVLV<DrawPolyTCVLV>, kT<DrawPolyT>, kT<DrawPolyTC>},
    {kPts<DrawPointsCFog>, kLn<DrawLineCFog>, kC<DrawPolyCFog>, kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>,
     kCVLV<DrawPolyCVLVFog>, kT<DrawPolyTFog>, kT<DrawPolyTLFog>, kT<DrawPolyTFog>, kTLV<DrawPolyTLVFog>,
     kT<DrawPolyTFog>, kT<DrawPolyTLFog>, kT<DrawPolyTFog>, kTLV<DrawPolyTLVFog>, kC<DrawPolyCFog>,
     kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>, kCVLV<DrawPolyCVLVFog>, kT<DrawPolyTC>, kT<DrawPolyTCL>,
     kTCV<DrawPolyTCV>, kTCVLV<DrawPolyTCVLV>, kT<DrawPolyTC>, kT<DrawPolyTCL>, kTCV<DrawPolyTCV>,
     kTCVLV<DrawPolyTCVLV>, kT<DrawPolyTFog>, kT<DrawPolyTC>},
    {kPts<DrawPointsC>, kLn<DrawLineC>, kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>,
     kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>, kC<DrawPolyC>, kC<DrawPolyCL>,
     kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>, kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>,
     kC<DrawPolyC>, kC<DrawPolyCL>, kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>, kC<DrawPolyC>, kC<DrawPolyCL>,
     kCV<DrawPolyCV>, kCVLV<DrawPolyCVLV>, kC<DrawPolyC>, kC<DrawPolyC>},
    {kPts<DrawPointsCFog>, kLn<DrawLineCFog>, kC<DrawPolyCFog>, kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>,
     kCVLV<DrawPolyCVLVFog>, kC<DrawPolyCFog>, kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>, kCVLV<DrawPolyCVLVFog>,
     kC<DrawPolyCFog>, kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>, kCVLV<DrawPolyCVLVFog>, kC<DrawPolyCFog>,
     kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>, kCVLV<DrawPolyCVLVFog>, kC<DrawPolyCFog>, kC<DrawPolyCLFog>,
     kCV<DrawPolyCVFog>, kCVLV<DrawPolyCVLVFog>, kC<DrawPolyCFog>, kC<DrawPolyCLFog>, kCV<DrawPolyCVFog>,
     kCVLV<DrawPolyCVLVFog>, kC<DrawPolyCFog>, kC<DrawPolyCFog>},
};

}  // namespace polytables
