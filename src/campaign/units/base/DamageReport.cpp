/*
 * Turns a damage report into message bytes and back, with the same flight flag needed on both
 * sides because it sets the length of each loss entry. Encoding writes the count, the losses and a
 * fixed tail; decoding checks the total length before reading any entry, then each value's range.
 */
#include "campaign/units/base/DamageReport.h"

#include <algorithm>

#include "platform/ByteCursor.h"

std::vector<uint8_t> DamageReport::Encode(bool flight) const {
  const size_t listed = std::min<size_t>(losses.size(), 255);
  DamageReport cut = *this;
  // The count is a single byte, so the copy is cut first and the buffer size, count and entries
  // agree.
  cut.losses.resize(listed);
  std::vector<uint8_t> bytes(cut.Size(flight));
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U8(static_cast<uint8_t>(listed));
  for (const DamageLoss& loss : cut.losses) {
    out.U8(loss.slot);
    if (flight) {
      out.U8(loss.pilot);
      out.U8(loss.state);
    }
  }
  out.U8(morale);
  out.U8(craters);
  out.U32(roster);
  return bytes;
}

bool DamageReport::Decode(const uint8_t* data, size_t size, bool flight, DamageReport* report, std::string* problem) {
  auto fail = [problem](std::string text) {
    if (problem != nullptr) *problem = std::move(text);
    return false;
  };
  if (data == nullptr || size < 1) return fail("no count");
  DamageReport read;
  read.losses.resize(data[0]);
  // Two losses of a flight need 1 + 2 * 3 + 6 = 13 bytes. The exact match keeps every read below
  // inside the buffer.
  if (size != read.Size(flight)) {
    return fail(std::to_string(size) + " bytes for " + std::to_string(data[0]) + " losses (" +
                std::to_string(read.Size(flight)) + " expected)");
  }
  platform::ByteReader in(data + 1, size - 1);
  for (DamageLoss& loss : read.losses) {
    loss.slot = in.U8();
    if (flight) {
      loss.pilot = in.U8();
      loss.state = in.U8();
    }
    if (loss.slot >= kSlots) return fail("vehicle slot " + std::to_string(loss.slot));
    // For other units pilot and state keep their zero defaults, so these two checks pass.
    if (loss.pilot >= kPilots) return fail("pilot index " + std::to_string(loss.pilot));
    if (loss.state > kHighestState) return fail("pilot status " + std::to_string(loss.state));
  }
  read.morale = in.U8();
  read.craters = in.U8();
  read.roster = in.U32();
  if (read.craters > kMostCraters) return fail("crater count " + std::to_string(read.craters));
  *report = std::move(read);
  return true;
}
