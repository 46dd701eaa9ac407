#pragma once
// Environment, track and effect messages: landings and ATC violations for the mission evaluation,
// control surfaces, an on-screen text, persistent effects, radar tracks, laser designation and the
// data link; the wind and weather messages are WeatherMessages.h. What each does to the sim's
// objects, the evaluation, the display and the campaign goes through the hooks of MessageHooks.h.
//
// Refused, with a log line naming the type and the sender, and nothing changed: control surfaces of
// an aircraft from another machine than its owner; a radar track's jettison, station selection or
// weapon release (kinds 8 to 10) from another machine than the owner of the aircraft. Lengths are
// checked against the body before anything is allocated, and the on-screen text must end with its
// zero byte.
//
// Landing (49) and ATC Violation (87), sim family; the message's entity is the aircraft:
// Offset  Size  Field
//      0     2  campaign id of its flight (signed)
//      2     1  its pilot slot
//
// Control Surface (50, sim family):
// Offset  Size  Field
//      0     8  the aircraft
//      8     4  a, the surface count (unsigned)
//     12     4  b, the control-input count (unsigned)
//     16    16  not used (written as zero)
//     32    4a  the surfaces (floats)
//   32+4a   4a  their previous values (floats; not used by the receiver)
//   32+8a   4b  the control inputs (floats)
// 32+8a+4b  72  the aircraft's 72-byte state block
//
// Graphics Text Display (56, sim family):
// Offset  Size  Field
//      0     8  not used (written as zero)
//      8     4  n, the text length (unsigned)
//     12     4  not used (written as zero)
//     16     n  the text
//   16+n     1  0
//
// Add SFX (57, sim family):
// Offset  Size  Field
//      0     2  kind (signed): 97 an effect bound to the message's entity, 98 one at a map position
//      2     2  persistent-object type (signed)
//      4     2  not used (written as zero)
//      6     4  time value (unsigned)
//     10     4  x (float)
//     14     4  y (float)
//     18     4  0 (float)
//     22    12  not used (written as zero)
//
// Radar Track (65, sim family); the message's entity is the tracking platform:
// Offset  Size  Field
//      0     2  track event kind (TrackKind below)
//      2     2  value
//      4     8  the tracked entity
//
// Laser Designate (70, sim family):
// Offset  Size  Field
//      0     8  the designating aircraft
//      8     8  the designated entity
//     16     1  1 designation starts, 0 it ends
//
// Data Link (72, sim family); the message's entity is the receiving aircraft:
// Offset  Size  Field
//      0     1  kind
//      1     2  value
//      3     2  count
//      5    20  five point kinds (32-bit)
//     25    10  five x cells (16-bit)
//     35    10  five y cells (16-bit)
//     45    10  five altitudes, tens of feet (16-bit)
//     55    20  five times (32-bit)
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/messages/base/VortanMessage.h"
#include "vortlib/messages/game/WeatherMessages.h"

class VortanEntity;

// The class fields of Landing and ATC Violation.
struct FlightPilotFields {
  int16_t flightCampId = 0;
  uint8_t pilotSlot = 0;

  template <class Io>
  void Fields(Io& io) {
    io.S16(flightCampId);
    io.U8(pilotSlot);
  }
};

class LandingMsg : public VuFieldsMessage<LandingMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 49;

  LandingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  LandingMsg(VU_ID senderId, VU_ID targetId);

  // -1 without the aircraft; else the evaluation's landing event, 0.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    landed.Fields(io);
  }

  FlightPilotFields landed;
};

class ATCViolationMsg : public VuFieldsMessage<ATCViolationMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 87;

  ATCViolationMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  ATCViolationMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    violator.Fields(io);
  }

  FlightPilotFields violator;
};

class ControlSurfaceMsg : public VuFieldsMessage<ControlSurfaceMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 50;
  static constexpr int kStateBytes = 72;

  ControlSurfaceMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  ControlSurfaceMsg(VU_ID senderId, VU_ID targetId);

  // A known remote aircraft takes the arrays and the state block (only from its owner) and notes
  // the time; 1.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, aircraftId);
    uint32_t a = static_cast<uint32_t>(surfaces.size());
    uint32_t b = static_cast<uint32_t>(inputs.size());
    io.U32(a);
    io.U32(b);
    io.Reserved(16);
    if constexpr (!Io::kDecoding) io.Check(previous.size() == surfaces.size());
    const auto each = [](auto& walker, float& value) { walker.F32(value); };
    io.SizedList(surfaces, a, each);
    io.SizedList(previous, a, each);
    io.SizedList(inputs, b, each);
    io.Bytes(state, sizeof state);
  }

  VU_ID aircraftId;
  std::vector<float> surfaces;
  std::vector<float> previous;
  std::vector<float> inputs;
  uint8_t state[kStateBytes] = {};
};

class GraphicsTextDisplayMsg : public VuFieldsMessage<GraphicsTextDisplayMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 56;
  static constexpr float kShowSeconds = 15.0f;

  GraphicsTextDisplayMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  GraphicsTextDisplayMsg(VU_ID senderId, VU_ID targetId);

  // Shows the text for 15 seconds; 1.
  int Process(bool flush) override;
  // The text as shown: up to its first zero byte.
  std::string Text() const;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Reserved(8);
    uint32_t length = static_cast<uint32_t>(text.size());
    io.U32(length);
    io.Reserved(4);
    io.SizedBytes(text, length);
    uint8_t end = 0;
    io.U8(end);
    if constexpr (Io::kDecoding) io.Check(end == 0);
  }

  std::vector<uint8_t> text;
};

class AddSFXMsg : public VuFieldsMessage<AddSFXMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 57;
  static constexpr int16_t kBoundToEntity = 97;
  static constexpr int16_t kAtPosition = 98;

  AddSFXMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  AddSFXMsg(VU_ID senderId, VU_ID targetId);

  // Kinds 97 and 98 add their persistent object; other kinds nothing. 0.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.S16(kind);
    io.S16(objectType);
    io.Reserved(2);
    io.U32(time);
    io.F32(x);
    io.F32(y);
    io.F32(z);
    io.Reserved(12);
  }

  int16_t kind = kAtPosition;
  int16_t objectType = 0;
  uint32_t time = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The track event kinds of a radar track.
namespace TrackKind {
enum : uint16_t {
  painted = 1, dropped = 2, lock = 3, unlock = 4, launch = 5, warningOn = 6, warningOff = 7, jettison = 8,
  selectStation = 9, detachWeapon = 10, tracked = 11, stamp = 12,
};
}

class TrackMsg : public VuFieldsMessage<TrackMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 65;
  static constexpr int kWingmanCommand = 122;
  static constexpr int kWingmanExtent = 5;

  TrackMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  // A track event of the kind; kinds 1 and 2 are marked reliable.
  TrackMsg(uint16_t kind, VU_ID entityId, VuTargetEntity* target, bool loopback);
  TrackMsg(VU_ID senderId, VU_ID targetId);

  // 0 for an unknown platform; else 1.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U16(trackType);
    io.U16(value);
    RawIdField(io, trackedId);
  }

  uint16_t trackType = 0;
  uint16_t value = 0;
  VU_ID trackedId;

 private:
  void Act(VortanEntity* tracked, VortanEntity* platform);
};

class LaserDesignateMsg : public VuFieldsMessage<LaserDesignateMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 70;
  static constexpr int32_t kDesignatedFlag = 8192;

  LaserDesignateMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  LaserDesignateMsg(VU_ID senderId, VU_ID targetId);

  // Sets (1) or clears (0) the designated entity's laser flag; 1.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, designatorId);
    RawIdField(io, designatedId);
    io.U8(state);
  }

  VU_ID designatorId;
  VU_ID designatedId;
  uint8_t state = 0;
};

class DLinkMsg : public VuFieldsMessage<DLinkMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 72;
  static constexpr int kPoints = 5;

  DLinkMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  DLinkMsg(VU_ID senderId, VU_ID targetId);

  // Acts with the flush set too: the local player's aircraft takes the points. 0.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U8(kind);
    io.U16(value);
    io.U16(count);
    for (uint32_t& each : pointKinds) io.U32(each);
    for (uint16_t& each : xCells) io.U16(each);
    for (uint16_t& each : yCells) io.U16(each);
    for (uint16_t& each : altitudes) io.U16(each);
    for (uint32_t& each : times) io.U32(each);
  }

  uint8_t kind = 0;
  uint16_t value = 0;
  uint16_t count = 0;
  uint32_t pointKinds[kPoints] = {};
  uint16_t xCells[kPoints] = {};
  uint16_t yCells[kPoints] = {};
  uint16_t altitudes[kPoints] = {};
  uint32_t times[kPoints] = {};
};
