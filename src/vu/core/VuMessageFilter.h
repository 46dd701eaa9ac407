#pragma once
// Message filters: the test that decides whether a queue takes a message. A queue owns a copy
// of the filter it was given (Copy). The game's threads use the game's own filter; the library
// has these three.
#include <cstdint>

class VuMessage;

class VuMessageFilter {
 public:
  VuMessageFilter() = default;
  virtual ~VuMessageFilter() = default;
  VuMessageFilter(const VuMessageFilter&) = default;
  VuMessageFilter& operator=(const VuMessageFilter&) = default;

  // True to accept.
  virtual bool Test(VuMessage* message) = 0;
  virtual VuMessageFilter* Copy() = 0;
};

// Accepts everything: the filter of a queue built without one.
class VuNullMessageFilter : public VuMessageFilter {
 public:
  bool Test(VuMessage*) override { return true; }
  VuMessageFilter* Copy() override { return new VuNullMessageFilter(*this); }
};

// Accepts the types whose bit (type AND 31) is set in the mask: release, delete, manage,
// create and shutdown events always; others from another session only when an entity is
// attached, and never from the local session.
class VuMessageTypeFilter : public VuMessageFilter {
 public:
  explicit VuMessageTypeFilter(uint32_t typeMask) : mask_(typeMask) {}
  bool Test(VuMessage* message) override;
  VuMessageFilter* Copy() override { return new VuMessageTypeFilter(*this); }
  uint32_t Mask() const { return mask_; }

 private:
  uint32_t mask_;
};

// Accepts reliable messages: the filter of the pending-send queues.
class VuReliableMessageFilter : public VuMessageFilter {
 public:
  bool Test(VuMessage* message) override;
  VuMessageFilter* Copy() override { return new VuReliableMessageFilter(*this); }
};

// The mask of a library thread built without a filter: types 5 to 19.
inline constexpr uint32_t kVuDefaultThreadTypeMask = 0xFFFE0;
