// The table look-ups of the maths library (SimMath.h).
#include "sim/core/base/SimMath.h"

namespace {

bool Within(float x, float low, float high) { return low <= x && x <= high; }

// A remembered index the axis cannot have (another table's, or never set) starts the search anew.
int Usable(int index, int count) { return index >= 0 && index <= count - 2 ? index : 0; }

// The interval of x on an axis, searched from the last one: where x still lies, downwards when x
// is at or below it, upwards otherwise.
int FindInterval(float x, const float* breakpoints, int count, int last) {
  const int i = Usable(last, count);
  if (i != 0) {
    if (Within(x, breakpoints[i], breakpoints[i + 1])) return i;
    if (x <= breakpoints[i]) {
      for (int j = i; j >= 1; --j) {
        if (Within(x, breakpoints[j - 1], breakpoints[j])) return j - 1;
      }
      return 0;
    }
  }
  for (int j = i != 0 ? i + 1 : 0; j <= count - 2; ++j) {
    if (Within(x, breakpoints[j], breakpoints[j + 1])) return j;
  }
  return count - 2;
}

// The two-dimensional table's own search: step down while below the lower breakpoint, up while
// above the upper one.
int StepInterval(float x, const float* breakpoints, int count, int last) {
  int i = Usable(last, count);
  if (i != 0 && x <= breakpoints[i]) {
    while (i > 0 && x < breakpoints[i]) --i;
  } else {
    while (i < count - 2 && x > breakpoints[i + 1]) ++i;
  }
  return i;
}

// The input held to its axis, its interval (written back), and how far into the interval it lies;
// an interval of zero width counts as width 1.
struct AxisPoint {
  int index;
  float offset;
  float width;
};

// a + (x − low) × (b − a) / (high − low), in that order.
float Lerp(float a, float b, const AxisPoint& p) { return a + p.offset * (b - a) / p.width; }

template <class Search>
AxisPoint Locate(float x, const float* breakpoints, int count, int* lastIndex, Search search) {
  const float held = Limit(x, breakpoints[0], breakpoints[count - 1]);
  const int index = search(held, breakpoints, count, lastIndex != nullptr ? *lastIndex : 0);
  if (lastIndex != nullptr) *lastIndex = index;
  const float width = breakpoints[index + 1] - breakpoints[index];
  return {index, held - breakpoints[index], width != 0.0f ? width : 1.0f};
}

}  // namespace

float Table1D(float x, const float* breakpoints, const float* values, int count, int* lastIndex) {
  if (count < 2) return count == 1 ? values[0] : 0.0f;
  const AxisPoint p = Locate(x, breakpoints, count, lastIndex, FindInterval);
  return Lerp(values[p.index], values[p.index + 1], p);
}

float Table2D(float x, float y, const float* breakpoints1, const float* breakpoints2, const float* data, int count1,
              int count2, int* lastIndex1, int* lastIndex2) {
  if (count1 < 2 || count2 < 2) return count1 > 0 && count2 > 0 ? data[0] : 0.0f;
  const AxisPoint a = Locate(x, breakpoints1, count1, lastIndex1, StepInterval);
  const AxisPoint b = Locate(y, breakpoints2, count2, lastIndex2, StepInterval);
  auto at = [&](int i, int j) { return data[i * count2 + j]; };
  const float low = Lerp(at(a.index, b.index), at(a.index + 1, b.index), a);
  const float high = Lerp(at(a.index, b.index + 1), at(a.index + 1, b.index + 1), a);
  return Lerp(low, high, b);
}

float Table3D(float x, float y, float z, const float* breakpoints1, const float* breakpoints2, const float* breakpoints3,
              const float* data, int count1, int count2, int count3, int* lastIndex1, int* lastIndex2,
              int* lastIndex3) {
  if (count1 < 2 || count2 < 2 || count3 < 2) return count1 > 0 && count2 > 0 && count3 > 0 ? data[0] : 0.0f;
  const AxisPoint a = Locate(x, breakpoints1, count1, lastIndex1, FindInterval);
  const AxisPoint b = Locate(y, breakpoints2, count2, lastIndex2, FindInterval);
  const AxisPoint c = Locate(z, breakpoints3, count3, lastIndex3, FindInterval);
  auto at = [&](int i, int j, int k) { return data[(i * count2 + j) * count3 + k]; };
  // Along axis 1 at the four corners of axes 2 and 3, then along axis 2, then axis 3.
  auto alongFirst = [&](int j, int k) { return Lerp(at(a.index, j, k), at(a.index + 1, j, k), a); };
  const float nearLow = Lerp(alongFirst(b.index, c.index), alongFirst(b.index + 1, c.index), b);
  const float nearHigh = Lerp(alongFirst(b.index, c.index + 1), alongFirst(b.index + 1, c.index + 1), b);
  return Lerp(nearLow, nearHigh, c);
}
