#pragma once
// Where the target box of the simplest avionics goes on the screen: a square of half size
// 2 x PadlockBoxSize pixels around the target's screen point, moved inside the viewport when it
// would cross an edge so that it spans from 2 to 6 times PadlockBoxSize pixels from that edge.
struct TargetBoxRect {
  float left, top, right, bottom;
  bool operator==(const TargetBoxRect&) const = default;
};

TargetBoxRect PlaceTargetBox(float x, float y, int boxSize, float viewLeft, float viewTop, float viewRight,
                             float viewBottom);
