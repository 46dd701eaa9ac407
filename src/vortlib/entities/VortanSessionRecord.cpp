// The session's record after the library's part, and reading one from another machine.
#include <cstring>

#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// A text from the network: up to its first zero byte, at most `limit` bytes.
void Bound(std::string& text, size_t limit) {
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  if (text.size() > limit) text.resize(limit);
}

}  // namespace

// After the library's session record (a name of a bytes, a callsign of b):
//
// Offset  Size  Field
//      0     1  name length a
//      1     a  name, no terminator
//    1+a     1  callsign length b
//    2+a     b  callsign, no terminator
//    2+a+b   8  player squadron id, number then creator
//   10+a+b   8  player flight id
//   18+a+b   8  player entity id
//   26+a+b   4  rating (float)
//   30+a+b   4  initial rating (float)
//   34+a+b   4  bubble ratio (float)
//   38+a+b   1  country, 255 none
//   39+a+b   1  aircraft slot, 255 none
//   40+a+b   1  pilot slot, 255 none
//   41+a+b   1  fly state
//   42+a+b   1  start mode
//   43+a+b   1  in the countdown screen
//   44+a+b   1  recording
//   45+a+b   2  requested time compression (signed)
//   47+a+b   8  four campaign tallies (16-bit each)
//   55+a+b   1  average mission rating, percent
//   56+a+b   1  voice
//   57+a+b   2  missions flown in this campaign
template <class Io>
void VortanSessionEntity::RecordFields(Io& io) {
  uint8_t flyState = flyState_.load();
  io.String8(name_);
  io.String8(callsign_);
  RawIdField(io, playerSquadronId_);
  RawIdField(io, playerFlightId_);
  RawIdField(io, playerEntityId_);
  io.F32(rating_);
  io.F32(initialRating_);
  io.F32(bubbleRatio_);
  io.U8(country_);
  io.U8(aircraftSlot_);
  io.U8(pilotSlot_);
  io.U8(flyState);
  io.U8(startMode_);
  io.U8(inCountdown_);
  io.U8(recording_);
  io.S16(timeCompression_);
  for (uint16_t& tally : campaignTallies_) io.U16(tally);
  io.U8(averageRating_);
  io.U8(voice_);
  io.U16(missionCount_);
  if constexpr (Io::kDecoding) {
    flyState_ = flyState;
    Bound(name_, kMaxPlayerName);
    Bound(callsign_, kMaxCallsign);
  }
}

VortanSessionEntity::VortanSessionEntity(platform::ByteReader& record) : VuSessionEntity(record) {
  platform::FieldDecoder io(record);
  RecordFields(io);
}

int VortanSessionEntity::SaveSize() const {
  platform::FieldSizer sizer;
  const_cast<VortanSessionEntity*>(this)->RecordFields(sizer);
  return VuSessionEntity::SaveSize() + static_cast<int>(sizer.Size());
}

int VortanSessionEntity::Save(platform::ByteWriter& out) const {
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size)) {
    out.MarkFailed();
    return 0;
  }
  if (VuSessionEntity::Save(out) == 0) return 0;
  platform::FieldEncoder io(out);
  const_cast<VortanSessionEntity*>(this)->RecordFields(io);
  return out.Failed() ? 0 : size;
}
