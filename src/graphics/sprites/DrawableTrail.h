#pragma once
// The trail a moving object leaves behind (missile exhaust and smoke, fire, gun smoke, contrails):
// a chain of time-stamped points, newest first, drawn each frame as a camera-facing ribbon whose
// half width grows and whose opacity and brightness fall with age, with round cross-section discs
// where the ribbon is at least 40 pixels wide and a billboard ahead of the camera when the camera
// flies through a wide trail. The look comes from the trail's kind (TrailKinds.h).
//
// The newest point keeps the time it was added; every older point keeps the time between its
// newer neighbour and itself. A trail whose tail has faded releases the faded points unless it
// keeps its points (the recording playback does, so that it can rewind).
//
// A trail of a kind that was not loaded keeps its points but draws nothing; the first such kind
// is logged once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/otw/DrawableObject.h"
#include "graphics/render/ClipVertex.h"

class Texture;
struct TrailKind;

struct TrailPoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;  // feet
  uint32_t time = 0;                   // ms: absolute at the head, else the gap to the newer point
  TrailPoint* next = nullptr;          // the next older point
};

// The points of one trail: taken from blocks the trail keeps (each twice the last, up to 1,024
// points) and handed back to its free list, or all at once when the trail is emptied, so that a
// growing and fading trail does not go to the heap for every point. The blocks go with the trail.
class TrailPointPool {
 public:
  // A point to fill in (inline: a trail takes one for every point it is given).
  TrailPoint* Take() {
    if (TrailPoint* point = free_) {
      free_ = point->next;
      return point;
    }
    return fill_ != fillEnd_ ? fill_++ : TakeFromNextBlock();
  }
  void Give(TrailPoint* point) {
    point->next = free_;
    free_ = point;
  }
  // Every point is free again (none may be used after).
  void Reset() { free_ = fill_ = fillEnd_ = nullptr; }

 private:
  static size_t BlockSize(size_t block);
  TrailPoint* TakeFromNextBlock();

  std::vector<std::unique_ptr<TrailPoint[]>> blocks_;
  size_t current_ = 0;                                 // the block being filled (with fill_ set)
  TrailPoint *fill_ = nullptr, *fillEnd_ = nullptr;    // its next unused point and its end
  TrailPoint* free_ = nullptr;
};

class DrawableTrail : public DrawableObject {
 public:
  // Ribbons at least this wide on the screen (pixels) get a disc, a fly-through billboard, and
  // their centre vertex.
  static constexpr float kDiscWidth = 40.0f, kBillboardWidth = 92.0f, kCentreWidth = 20.0f;
  // Thinner untextured segments are drawn as lines.
  static constexpr float kLineWidth = 0.9f;
  static constexpr float kFadedAlpha = 0.001f;

  explicit DrawableTrail(int kind, float scale = 1.0f);
  ~DrawableTrail() override;

  // A new head at the time manager's time now, or at `time`.
  void AddPoint(const Tpoint& p);
  void AddPoint(const Tpoint& p, uint32_t time) {
    TrailPoint* point = pool_.Take();
    point->x = p.x;
    point->y = p.y;
    point->z = p.z;
    point->time = time;
    point->next = head;
    if (head != nullptr) head->time = time - head->time;
    head = point;
    // The drawable stands at its head (field by field: cheaper than a whole copy here).
    position.x = p.x;
    position.y = p.y;
    position.z = p.z;
  }
  // Removes the points later than `time` from the head; the first kept one becomes the head with
  // its absolute time. Returns how many went.
  int RewindTo(uint32_t time);
  // Keeps the newest n points (0 releases all).
  void TrimTrail(int n);
  void SetKeepPoints(bool keep) { keepPoints = keep ? 1 : 0; }
  bool KeepsPoints() const { return keepPoints != 0; }

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableObject::Draw;

  int Kind() const { return kind; }
  const TrailPoint* Head() const { return head; }
  int PointCount() const;
  // What the last draw did: the half width of the oldest point it drew (feet, before the
  // scale), and how many ribbon segments, lines, discs and billboards it drew.
  struct DrawCounts {
    float tailRadius = 0.0f;
    int segments = 0, lines = 0, discs = 0, billboards = 0;
  };
  const DrawCounts& LastDraw() const { return last_; }

  // What one draw works with: the kind, the texture and colour mode, the camera's axes.
  struct DrawState {
    const TrailKind* kind = nullptr;
    const Texture* texture = nullptr;  // null: untextured
    bool green = false, flicker = false;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float forward[3] = {1, 0, 0}, side[3] = {0, 1, 0}, up[3] = {0, 0, -1};
    double camera[3] = {0, 0, 0};
  };
  // The vertices of one point of the ribbon, camera-relative.
  struct PointGeometry {
    static constexpr int kRing = 18;
    ClipVertex pair[2];       // minus and plus the side
    ClipVertex centre;
    ClipVertex ring[kRing];   // around the point, across the trail
    ClipVertex billboard[5];  // four corners, then the centre
    float screenWidth = 0.0f;
    bool hasCentre = false, hasRing = false, hasBillboard = false;
  };
  // The ribbon pair, centre, ring and billboard of point b (camera-relative) whose newer
  // neighbour is a, at half width w, coloured by the state.
  static void BuildTrailSegment(RenderOTW* renderer, const float b[3], const float a[3], float w,
                                const DrawState& s, PointGeometry* g);

 private:
  void ReleaseFrom(TrailPoint* first);
  const TrailKind* KindOrLog() const;
  bool StartDraw(RenderOTW* renderer, DrawState* s, float* alpha, float* brightness);
  void DrawSegment(RenderOTW* renderer, const DrawState& s, const TrailPoint& newerPoint,
                   const TrailPoint& olderPoint, PointGeometry* newer, PointGeometry* older, float newerAlpha,
                   float olderAlpha, bool first, bool last);
  static void DrawRibbon(RenderOTW* renderer, PointGeometry* newer, PointGeometry* older);
  static void DrawDisc(RenderOTW* renderer, PointGeometry* g, float alpha);
  static void DrawBillboard(RenderOTW* renderer, const DrawState& s, PointGeometry* g, float alpha);
  static void SelectStates(RenderOTW* renderer, const DrawState& s);
  static void ColourFor(const DrawState& s, float brightness, float out[3]);

  TrailPointPool pool_;
  int32_t kind = 0;
  TrailPoint* head = nullptr;
  int32_t keepPoints = 0;
  int32_t segmentNumber_ = 0;
  DrawCounts last_;
};
