/*
 * Plays both ends of a dead-reckoned flight inside one process. MakeFlight draws the steps, a
 * Sender moves the owned entity through them and returns the encoded update for those that call
 * for one, and a Receiver takes these bytes at the same time and moves its copy. Both ends set the
 * shared vuxGameTime at the start of each frame, so they can be run in turn. Each end folds the
 * position it holds after a frame into its digest, and equal digests mean equal positions bit for
 * bit in every folded frame.
 */
#include "DeadReckonFlight.h"

#include <cmath>
#include <cstring>
#include <random>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

namespace drflight {

namespace {

constexpr double kAltitude = -12000.0;  // level flight: z travels in 32 bits, so it stays exact
constexpr VU_TIME kResendAfter = 5000;

// A level velocity of the speed and heading, each component either 0 or beyond the snap speed, so
// that the copies' snapping leaves it as it is.
VuVec3f LevelVelocity(float speed, float heading) {
  // A heading along one axis leaves a tiny remainder on the other, since the cosine of a rounded
  // quarter turn is not exactly 0. Such a component is made 0 here, on the owner's side, so the
  // owner does not fly a velocity that the copies would round away.
  auto component = [](float value) { return std::fabs(value) < kVuSnapSpeed ? 0.0f : value; };
  return {component(speed * std::cos(heading)), component(speed * std::sin(heading)), 0.0f};
}

// The owner's model: the entity flies straight at its velocity, by the step every copy takes.
class FlightMaster : public VuMaster {
 public:
  FlightMaster(VuEntity* entity, VU_TIME start) : VuMaster(entity), last_(start) {}
  // The step is taken in float seconds and added in double precision. Any other rounding here
  // would part the entity from its copies in the last bits. last_ moves on only after dt is taken
  // from it.
  bool ExecModel(VU_TIME time) override {
    const float dt = VuStepSeconds(time, last_);
    VuSetPosition(entity_, VuPositionOf(entity_) + VuWiden(VuVelocityOf(entity_)) * static_cast<double>(dt));
    entity_->SetUpdateTime(time);
    last_ = time;
    return true;
  }

 private:
  VU_TIME last_;
};

}  // namespace

// The seed fixes the flight for a given standard library; the standard defines the generator's
// numbers but not how the distributions use them. With one frame or fewer, only the start step is
// returned.
Flight MakeFlight(uint32_t seed, int frames, VU_TIME startTime) {
  std::mt19937 random(seed);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto between = [&](VU_TIME low, VU_TIME high) { return std::uniform_int_distribution<VU_TIME>(low, high)(random); };
  auto velocity = [&] {
    return LevelVelocity(static_cast<float>(uniform(100.0, 900.0)), static_cast<float>(uniform(-kVuPi, kVuPi)));
  };

  Flight flight;
  flight.start = {uniform(-200000.0, 200000.0), uniform(-200000.0, 200000.0), kAltitude};
  flight.steps.push_back({startTime, true, velocity()});
  VU_TIME nextTurn = startTime + between(500, 5000);
  VU_TIME lastUpdate = startTime;
  for (int i = 1; i < frames; ++i) {
    // Starting from a copy of the last step carries its velocity on until the next turn. The
    // update flag is copied too, and the start step has it set, so it must be cleared each time.
    Step step = flight.steps.back();
    step.time += between(10, 100);
    step.update = false;
    // A turn falls on the first frame at or past its time, and the next one is counted from that
    // frame. With a turn due at 500 and frames at 480 and 560, it happens at 560.
    if (step.time >= nextTurn) {
      step.velocity = velocity();
      step.update = true;
      nextTurn = step.time + between(500, 5000);
    }
    if (step.time - lastUpdate >= kResendAfter) step.update = true;
    if (step.update) lastUpdate = step.time;
    flight.steps.push_back(step);
  }
  return flight;
}

void Digest::Fold(const void* bytes, size_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    // FNV-1a mixes the byte in before it multiplies; the other order gives a different hash. The
    // product wraps at 64 bits, as unsigned arithmetic does.
    value_ ^= p[i];
    value_ *= 1099511628211ull;
  }
}

void Digest::Add(VU_TIME time, VuVec3d position) {
  // The fields are folded one by one, so padding in a struct cannot enter the hash. Raw bytes are
  // compared, not values: 0.0 and -0.0 give different digests.
  Fold(&time, sizeof time);
  Fold(&position.x, sizeof position.x);
  Fold(&position.y, sizeof position.y);
  Fold(&position.z, sizeof position.z);
}

Sender::Sender(uint16_t type, const Flight& flight) {
  const Step& first = flight.steps.front();
  vuxGameTime = first.time;
  ProbeEntity* entity = new ProbeEntity(type);
  entity_.Reset(entity);
  entity->SetOwnerIdQuietly(vuLocalSession);
  // Position, velocity and update time are in place before the master is made on the entity, so
  // that it starts from the state at the beginning of the flight. The constructor returns no
  // bytes, although the start step asks for an update; updates come out of Frame alone.
  VuSetPosition(entity, flight.start);
  VuSetVelocity(entity, first.velocity);
  entity->SetUpdateTime(first.time);
  master_ = new FlightMaster(entity, first.time);
  entity->SetDriver(master_);
  // The updates go out at the flight's turns; the master's own decision is not asked for.
  master_->NoteUpdateSent(vuxRealTime);
}

std::vector<uint8_t> Sender::Frame(const Step& step) {
  vuxGameTime = step.time;
  // The entity is moved first, still at its old velocity, because a step's velocity holds from its
  // frame on. The new velocity is set after that and before Send, so that the update carries it.
  master_->Exec(step.time);
  std::vector<uint8_t> wire;
  if (step.update) {
    VuSetVelocity(entity_.Get(), step.velocity);
    wire = Send();
  }
  digest_.Add(step.time, Copy());
  return wire;
}

std::vector<uint8_t> Sender::Send() {
  // What the main thread does once the update went to every session.
  master_->RecordSentState();
  master_->NoteUpdateSent(vuxRealTime);
  auto* update = new VuDoublePositionUpdateEvent(entity_.Get(), vuLocalSessionEntity);
  update->Ref();
  std::vector<uint8_t> wire(128);
  const int length = VuEncodeMessage(update, wire.data(), wire.size());
  update->Unref();
  // A failed encoding gives an empty vector, which Receiver::Frame takes to mean that nothing was
  // sent.
  wire.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return wire;
}

VuVec3d Sender::Copy() const { return {master_->DrXExact(), master_->DrYExact(), master_->DrZ()}; }

bool Receiver::Frame(VU_TIME time, const std::vector<uint8_t>& update) {
  vuxGameTime = time;
  // The copy is moved to the frame's time before the update of that time is applied, in the same
  // order as on the sender. Frames before the first update are not folded, so the digests can only
  // agree if the first frame sent carries one.
  if (slave_ != nullptr) slave_->Exec(time);
  const bool taken = update.empty() || Take(update);
  if (entity_.Get() != nullptr) digest_.Add(time, Shown());
  return taken;
}

bool Receiver::Take(const std::vector<uint8_t>& wire) {
  VuMessageHeader header;
  if (!VuReadMessageHeader(wire.data(), wire.size(), &header)) return false;
  VuMessage* message = VuBuildReceivedMessage(header.type, owner_, vuLocalSession, wire.data() + header.headerSize,
                                              static_cast<size_t>(header.length));
  if (message == nullptr) return false;
  message->Ref();
  int result = 0;
  // A message of another type leaves the result at 0 and is reported as not taken, but it still
  // reaches the Unref below.
  if (message->Type() == VU_DOUBLE_POSITION_UPDATE_EVENT) {
    auto* update = static_cast<VuDoublePositionUpdateEvent*>(message);
    if (entity_.Get() == nullptr) {
      // The copy is made where the first update puts it.
      ProbeEntity* entity = new ProbeEntity(type_);
      entity_.Reset(entity);
      entity->SetOwnerIdQuietly(owner_);
      VuSetPosition(entity, {update->X(), update->Y(), update->Z()});
      slave_ = new VuDelaySlave(entity);
      entity->SetDriver(slave_);
    }
    // The first update is handled as well, after it has placed the copy, so the new slave gets it
    // the same way as the later ones.
    result = slave_->HandleDoublePositionUpdate(update);
  }
  message->Unref();
  return result == 1;
}

// Needs a copy, that is, a first update already taken; Frame checks for the entity before it calls
// this.
VuVec3d Receiver::Shown() const { return VuPositionOf(entity_.Get()); }

}  // namespace drflight
