/*
 * Evaluates five kinds of limit function and converts their parameters between text, tagged binary
 * items and memory. Where slopes or bounds are derived, the parameter constructors, Parse and
 * ReadBinary all go through Set, so the derived values always match the points. Parse scans into a
 * local array before storing anything, which leaves the limiter unchanged when a line is rejected.
 * LimiterSet owns the limiters by slot and lends out plain pointers.
 */
#include "sim/airframe/Limiter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "datafile/SimlibFile.h"

namespace {

constexpr int kFloatArray = 0x800002;
constexpr int kFloat = 2;
// Each tag is shared by a kind's ReadBinary and WriteBinary, so changing one makes items already
// written under the old number unreadable.
constexpr int kLineTag = 53, kThreePointTag = 54, kRangeTag = 56;  // 55 and 57: Limiter.h

void ReadFloatItem(SimlibFile& file, int tag, float& value) {
  file.SkipToTag(tag, kFloat);
  value = file.ReadFloat();
}

// The tag and type go out ahead of the value because they are the pair ReadFloatItem searches for.
void WriteFloatItem(SimlibFile& file, int tag, float value) {
  file.WriteInt32(tag);
  file.WriteInt32(kFloat);
  file.WriteFloat(value);
}

template <size_t N>
void ReadFloatsItem(SimlibFile& file, int tag, float (&values)[N]) {
  file.SkipToTag(tag, kFloatArray);
  file.ReadCheckedArray(static_cast<int>(N), values);
}

template <size_t N>
void WriteFloatsItem(SimlibFile& file, int tag, const float (&values)[N]) {
  file.WriteInt32(tag);
  file.WriteInt32(kFloatArray);
  file.WriteArray(static_cast<int>(N), values);
}

// Scans exactly count floats (and nothing else but blanks) from the line.
template <size_t N>
bool ScanFloats(const char* line, float (&values)[N]) {
  // Each pass resumes where %n says the last number ended; %n does not add to sscanf's return
  // value, so success is still 1. For four floats, "1 2 3" fails on the fourth pass and "1 2 3 4
  // 5" fails at the final check because the 5 is left over. Values scanned before a failure remain
  // in the array, so callers pass a temporary one.
  const char* at = line;
  for (size_t i = 0; i < N; ++i) {
    int used = 0;
    if (std::sscanf(at, " %f%n", &values[i], &used) != 1) return false;
    at += used;
  }
  while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') ++at;
  return *at == '\0';
}

// Gives null when the other limiter is not a T, which lets each SameAs test the kind and reach the
// private fields in one step.
template <class T>
const T* Same(const Limiter& other) {
  return dynamic_cast<const T*>(&other);
}

}  // namespace

std::unique_ptr<Limiter> Limiter::Make(int kind) {
  switch (kind) {
    case kLine: return std::make_unique<LineLimiter>();
    case kValue: return std::make_unique<ValueLimiter>();
    case kGain: return std::make_unique<GainLimiter>();
    case kThreePoint: return std::make_unique<ThreePointLimiter>();
    case kRange: return std::make_unique<RangeLimiter>();
    // Callers must check for null before using a limiter made from a kind number read from data.
    default: return nullptr;
  }
}

LineLimiter::LineLimiter(float x1, float y1, float x2, float y2) { Set(x1, y1, x2, y2); }

void LineLimiter::Set(float x1, float y1, float x2, float y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  // Two points on one x give a step, not a line: it is taken as flat at the first y.
  slope_ = x2 != x1 ? (y2 - y1) / (x2 - x1) : 0.0f;
  // The points may come in either x order, but std::clamp in Evaluate requires its lower bound to
  // be no greater than its upper one.
  low_ = std::min(x1, x2);
  high_ = std::max(x1, x2);
}

float LineLimiter::Evaluate(float x) const {
  const float held = std::clamp(x, low_, high_);
  // For points (2, 10) and (6, 30) the slope is 5: x = 4 gives 10 - 10 + 20 = 20, and x = 9 is
  // held to 6 and gives 30.
  return y1_ - x1_ * slope_ + held * slope_;
}

bool LineLimiter::Parse(const char* line) {
  float v[4];
  if (!ScanFloats(line, v)) return false;
  Set(v[0], v[1], v[2], v[3]);
  return true;
}

void LineLimiter::ReadBinary(SimlibFile& file) {
  float v[4];
  ReadFloatsItem(file, kLineTag, v);
  Set(v[0], v[1], v[2], v[3]);
}

void LineLimiter::WriteBinary(SimlibFile& file) const {
  const float v[4] = {x1_, y1_, x2_, y2_};
  WriteFloatsItem(file, kLineTag, v);
}

void LineLimiter::WriteText(SimlibFile& file) const { file.Printf(" %g %g %g %g\n", x1_, y1_, x2_, y2_); }

bool LineLimiter::SameAs(const Limiter& other) const {
  const auto* o = Same<LineLimiter>(other);
  // Points are compared in the order given, so the same line with its ends swapped counts as
  // different.
  return o != nullptr && o->x1_ == x1_ && o->y1_ == y1_ && o->x2_ == x2_ && o->y2_ == y2_;
}

bool SingleValueLimiter::Parse(const char* line) {
  float v[1];
  if (!ScanFloats(line, v)) return false;
  value_ = v[0];
  return true;
}

void SingleValueLimiter::ReadBinary(SimlibFile& file) { ReadFloatItem(file, tag_, value_); }
void SingleValueLimiter::WriteBinary(SimlibFile& file) const { WriteFloatItem(file, tag_, value_); }
void SingleValueLimiter::WriteText(SimlibFile& file) const { file.Printf(" %g\n", value_); }

bool SingleValueLimiter::SameAs(const Limiter& other) const {
  const auto* o = Same<SingleValueLimiter>(other);
  // The cast succeeds for both Value and Gain limiters, so the kinds must be compared as well: a
  // value of 2 is not a gain of 2.
  return o != nullptr && o->GetKind() == GetKind() && o->value_ == value_;
}

ThreePointLimiter::ThreePointLimiter(float x1, float y1, float x2, float y2, float x3, float y3) {
  Set(x1, y1, x2, y2, x3, y3);
}

void ThreePointLimiter::Set(float x1, float y1, float x2, float y2, float x3, float y3) {
  std::pair<float, float> points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  // A stable sort keeps points with equal x in the order given, which decides the value on each
  // side of a step.
  std::stable_sort(std::begin(points), std::end(points),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < 3; ++i) x_[i] = points[i].first, y_[i] = points[i].second;
  // A segment of zero width is flat at its left point's value.
  slope1_ = x_[1] != x_[0] ? (y_[1] - y_[0]) / (x_[1] - x_[0]) : 0.0f;
  intercept1_ = y_[0] - slope1_ * x_[0];
  slope2_ = x_[2] != x_[1] ? (y_[2] - y_[1]) / (x_[2] - x_[1]) : 0.0f;
  // Points (0, 0), (10, 20) and (20, 10) give slopes 2 and -1 with intercepts 0 and 30.
  intercept2_ = y_[1] - slope2_ * x_[1];
}

float ThreePointLimiter::Evaluate(float x) const {
  // The outer tests come first so that x beyond the end points is held and not extrapolated. With
  // the points (0, 0), (10, 20) and (20, 10), x = 15 gives 15 and x = 25 gives the end value 10.
  // The middle point itself belongs to the first segment.
  if (x > x_[2]) return slope2_ * x_[2] + intercept2_;
  if (x < x_[0]) return slope1_ * x_[0] + intercept1_;
  if (x > x_[1]) return slope2_ * x + intercept2_;
  return slope1_ * x + intercept1_;
}

bool ThreePointLimiter::Parse(const char* line) {
  float v[6];
  if (!ScanFloats(line, v)) return false;
  Set(v[0], v[1], v[2], v[3], v[4], v[5]);
  return true;
}

void ThreePointLimiter::ReadBinary(SimlibFile& file) {
  float v[6];  // x1 x2 x3 y1 y2 y3
  ReadFloatsItem(file, kThreePointTag, v);
  // The binary item groups the three x values before the y values, while text alternates them, so
  // the indices are paired up again here.
  Set(v[0], v[3], v[1], v[4], v[2], v[5]);
}

void ThreePointLimiter::WriteBinary(SimlibFile& file) const {
  const float v[6] = {x_[0], x_[1], x_[2], y_[0], y_[1], y_[2]};
  WriteFloatsItem(file, kThreePointTag, v);
}

void ThreePointLimiter::WriteText(SimlibFile& file) const {
  // Points are written in sorted order, which may differ from the line they were parsed from but
  // describes the same function.
  file.Printf(" %g %g %g %g %g %g\n", x_[0], y_[0], x_[1], y_[1], x_[2], y_[2]);
}

bool ThreePointLimiter::SameAs(const Limiter& other) const {
  const auto* o = Same<ThreePointLimiter>(other);
  return o != nullptr && std::equal(x_, x_ + 3, o->x_) && std::equal(y_, y_ + 3, o->y_);
}

// The bounds are stored as given, without ordering. Should low exceed high, this form still has a
// defined result, high for every x: bounds 5 and 2 give 2. std::clamp would be undefined there.
float RangeLimiter::Evaluate(float x) const { return std::min(std::max(x, low_), high_); }

bool RangeLimiter::Parse(const char* line) {
  float v[2];
  if (!ScanFloats(line, v)) return false;
  low_ = v[0], high_ = v[1];
  return true;
}

void RangeLimiter::ReadBinary(SimlibFile& file) {
  float v[2];
  ReadFloatsItem(file, kRangeTag, v);
  low_ = v[0], high_ = v[1];
}

void RangeLimiter::WriteBinary(SimlibFile& file) const {
  const float v[2] = {low_, high_};
  WriteFloatsItem(file, kRangeTag, v);
}

void RangeLimiter::WriteText(SimlibFile& file) const { file.Printf(" %g %g\n", low_, high_); }

bool RangeLimiter::SameAs(const Limiter& other) const {
  const auto* o = Same<RangeLimiter>(other);
  return o != nullptr && o->low_ == low_ && o->high_ == high_;
}

// The set keeps ownership; the pointer is valid only until the slot is replaced or the set is
// destroyed.
Limiter* LimiterSet::GetLimiter(int n) const { return n >= 0 && n < kSlots ? slots_[n].get() : nullptr; }

bool LimiterSet::SetLimiter(int n, std::unique_ptr<Limiter> limiter) {
  // A limiter offered for a bad slot is destroyed with the parameter, not handed back. Passing
  // null for a valid slot empties it.
  if (n < 0 || n >= kSlots) return false;
  slots_[n] = std::move(limiter);
  return true;
}

int LimiterSet::Count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot != nullptr; }));
}
