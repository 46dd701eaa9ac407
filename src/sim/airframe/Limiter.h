#pragma once
// Limiters: the small function objects of an aircraft type that its flight control system
// evaluates (command limits over dynamic pressure, alpha, load factor and the like). A type keeps
// them in a LimiterSet of 18 slots; a slot's number says what its limiter limits.
//
// | kind | class             | parameters           | Evaluate(x)                                   |
// |------|-------------------|----------------------|-----------------------------------------------|
// | 0    | LineLimiter       | x1 y1 x2 y2          | the line through both points, x held to them  |
// | 1    | ValueLimiter      | v                    | v                                             |
// | 2    | GainLimiter       | k                    | x * k                                         |
// | 3    | ThreePointLimiter | x1 y1 x2 y2 x3 y3    | two segments through the points sorted by x,  |
// |      |                   |                      | held to the outer points                      |
// | 4    | RangeLimiter      | low high             | x held to [low, high]                         |
//
// Text form (in the aero data file): the parameters on one line, as listed. Binary form: one
// tagged item per limiter (kind 0 tag 53, 4 floats; 1 tag 55, a float; 2 tag 57, a float; 3 tag
// 54, 6 floats x1 x2 x3 y1 y2 y3; 4 tag 56, 2 floats), after the kind and slot items.
//
// Evaluate is a few float operations and allocates nothing.
#include <array>
#include <memory>

class SimlibFile;

class Limiter {
 public:
  enum Kind : int { kLine = 0, kValue = 1, kGain = 2, kThreePoint = 3, kRange = 4, kKindCount = 5 };

  virtual ~Limiter() = default;
  virtual float Evaluate(float x) const = 0;
  // Reads the text parameters; false when the line does not hold them all (the limiter then
  // keeps its construction values).
  virtual bool Parse(const char* line) = 0;
  // The binary item (BinReadExcept / BinWriteExcept on failure).
  virtual void ReadBinary(SimlibFile& file) = 0;
  virtual void WriteBinary(SimlibFile& file) const = 0;
  // The text parameters, a leading blank and a line end included.
  virtual void WriteText(SimlibFile& file) const = 0;
  virtual Kind GetKind() const = 0;
  // Whether both limiters are of one kind with the same parameters.
  virtual bool SameAs(const Limiter& other) const = 0;

  // A limiter of the kind with its construction values, or null for an unknown kind.
  static std::unique_ptr<Limiter> Make(int kind);
};

class LineLimiter final : public Limiter {
 public:
  LineLimiter() = default;
  LineLimiter(float x1, float y1, float x2, float y2);
  float Evaluate(float x) const override;
  bool Parse(const char* line) override;
  void ReadBinary(SimlibFile& file) override;
  void WriteBinary(SimlibFile& file) const override;
  void WriteText(SimlibFile& file) const override;
  Kind GetKind() const override { return kLine; }
  bool SameAs(const Limiter& other) const override;

 private:
  void Set(float x1, float y1, float x2, float y2);
  float x1_ = 0.0f, y1_ = 0.0f, x2_ = 0.0f, y2_ = 0.0f;
  float slope_ = 0.0f, low_ = 0.0f, high_ = 0.0f;
};

// The kinds of one parameter (Value, Gain): one float in the text and in its item.
class SingleValueLimiter : public Limiter {
 public:
  bool Parse(const char* line) override;
  void ReadBinary(SimlibFile& file) override;
  void WriteBinary(SimlibFile& file) const override;
  void WriteText(SimlibFile& file) const override;
  bool SameAs(const Limiter& other) const override;

 protected:
  SingleValueLimiter(float value, int tag) : value_(value), tag_(tag) {}
  float value_;

 private:
  int tag_;
};

class ValueLimiter final : public SingleValueLimiter {
 public:
  explicit ValueLimiter(float value = 0.0f) : SingleValueLimiter(value, 55) {}
  float Evaluate(float) const override { return value_; }
  Kind GetKind() const override { return kValue; }
};

class GainLimiter final : public SingleValueLimiter {
 public:
  explicit GainLimiter(float gain = 1.0f) : SingleValueLimiter(gain, 57) {}
  float Evaluate(float x) const override { return x * value_; }
  Kind GetKind() const override { return kGain; }
};

class ThreePointLimiter final : public Limiter {
 public:
  ThreePointLimiter() = default;
  ThreePointLimiter(float x1, float y1, float x2, float y2, float x3, float y3);
  float Evaluate(float x) const override;
  bool Parse(const char* line) override;
  void ReadBinary(SimlibFile& file) override;
  void WriteBinary(SimlibFile& file) const override;
  void WriteText(SimlibFile& file) const override;
  Kind GetKind() const override { return kThreePoint; }
  bool SameAs(const Limiter& other) const override;

 private:
  // Sorts the points by x and derives both segments.
  void Set(float x1, float y1, float x2, float y2, float x3, float y3);
  float x_[3] = {}, y_[3] = {};
  float slope1_ = 0.0f, intercept1_ = 0.0f, slope2_ = 0.0f, intercept2_ = 0.0f;
};

class RangeLimiter final : public Limiter {
 public:
  RangeLimiter(float low = 0.0f, float high = 0.0f) : low_(low), high_(high) {}
  float Evaluate(float x) const override;
  bool Parse(const char* line) override;
  void ReadBinary(SimlibFile& file) override;
  void WriteBinary(SimlibFile& file) const override;
  void WriteText(SimlibFile& file) const override;
  Kind GetKind() const override { return kRange; }
  bool SameAs(const Limiter& other) const override;

 private:
  float low_, high_;
};

// The 18 limiter slots of a type; each is empty or owns its limiter.
class LimiterSet {
 public:
  static constexpr int kSlots = 18;

  // The limiter in slot n, or null (also for a slot number outside 0..17).
  Limiter* GetLimiter(int n) const;
  bool HasLimiter(int n) const { return GetLimiter(n) != nullptr; }
  // Puts the limiter into the slot (a limiter there before is freed); false for a bad slot.
  bool SetLimiter(int n, std::unique_ptr<Limiter> limiter);
  // The number of filled slots.
  int Count() const;

 private:
  std::array<std::unique_ptr<Limiter>, kSlots> slots_;
};
