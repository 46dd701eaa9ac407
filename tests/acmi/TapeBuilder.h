/*
 * Builds a complete tape in memory from the vectors a test fills, then writes it to a file in one
 * go. Bytes() works in two passes: it first derives the section offsets from the element counts
 * and the fixed record sizes, then appends the records in that same order. The offsets are right
 * only while both passes agree, so a new section or record has to go into both. Features have no
 * chain of their own: their single positions sit in the position section behind those of the
 * entities.
 */
#pragma once
// Hand-made tapes for the player's tests: entities with their position and event chains,
// features, general and feature events and a callsign table, laid out as the import lays them
// (each chain in time order, linked by file offsets), through the tape format's field lists.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "acmi/recorder/FlightRecords.h"
#include "acmi/tape/TapeFormat.h"
#include "platform/ByteFields.h"

namespace acmitest {

struct TapePosition {
  float time = 0, x = 0, y = 0, z = 0, yaw = 0, pitch = 0, roll = 0;
  int32_t radarTarget = -1;
};

// The three values end up in fields a, b and c of the chain record, whatever the kind.
struct TapeEvent {
  float time = 0;
  uint8_t kind = 1;  // 1 switch, 2 DOF
  int32_t number = 0;
  uint32_t newValue = 0, previousValue = 0;
};

// Both vectors are chained in the order given. Nothing is sorted here, so the test must push
// records in time order.
struct TapeEntity {
  int32_t uid = 0, type = 0, flags = 0;
  std::vector<TapePosition> positions;
  std::vector<TapeEvent> events;
};

struct TapeFeature {
  int32_t uid = 0, type = 0, lead = -1, slot = 0, neighbourFlags = 0;
  TapePosition at;
};

class TapeBuilder {
 public:
  std::vector<TapeEntity> entities;
  std::vector<TapeFeature> features;
  std::vector<TapeGeneralEvent> general;  // numbers are set from their place
  std::vector<TapeFeatureEvent> featureEvents;
  std::vector<TapeTextEvent> texts;  // the mission's event lines
  std::vector<FlightCallsignEntry> callsigns;
  // When false the tape ends after the text events, even if callsigns is filled. When true a count
  // is written even for an empty table.
  bool withCallsigns = false;

  std::vector<uint8_t> Bytes() const {
    TapeHeader h;
    h.entityCount = static_cast<int32_t>(entities.size());
    h.featureCount = static_cast<int32_t>(features.size());
    h.entityOffset = static_cast<int32_t>(kTapeHeaderSize);
    h.featureOffset = h.entityOffset + h.entityCount * static_cast<int32_t>(kTapeEntitySize);
    h.positionOffset = h.featureOffset + h.featureCount * static_cast<int32_t>(kTapeFeatureSize);
    // Each feature owns one position record, so the count starts there: 2 features and entities
    // with 3 and 4 positions make 9.
    int32_t positions = static_cast<int32_t>(features.size()), events = 0;
    for (const TapeEntity& e : entities) {
      positions += static_cast<int32_t>(e.positions.size());
      events += static_cast<int32_t>(e.events.size());
    }
    h.positionCount = positions;
    h.entityEventOffset = h.positionOffset + positions * static_cast<int32_t>(kTapeChainSize);
    h.entityEventCount = events;
    h.generalEventOffset = h.entityEventOffset + events * static_cast<int32_t>(kTapeChainSize);
    h.generalEventCount = static_cast<int32_t>(general.size());
    h.endIndexOffset = h.generalEventOffset + h.generalEventCount * static_cast<int32_t>(kTapeGeneralEventSize);
    // The end index holds one entry per general event, so it is sized with the count of general
    // events.
    h.featureEventOffset = h.endIndexOffset + h.generalEventCount * static_cast<int32_t>(kTapeEndIndexSize);
    h.featureEventCount = static_cast<int32_t>(featureEvents.size());
    h.textEventOffset = h.featureEventOffset + h.featureEventCount * static_cast<int32_t>(kTapeFeatureEventSize);
    h.textEventOffsetCopy = h.textEventOffset;
    h.textEventCount = static_cast<int32_t>(texts.size());
    // The limits start inverted so that the first noted time replaces both. Times of feature
    // positions, ends of general events and text events do not widen the span.
    float first = 1e30f, last = -1e30f;
    auto note = [&](float t) {
      first = std::min(first, t);
      last = std::max(last, t);
    };
    for (const TapeEntity& e : entities) {
      for (const TapePosition& p : e.positions) note(p.time);
      for (const TapeEvent& v : e.events) note(v.time);
    }
    for (const TapeGeneralEvent& g : general) note(g.start);
    for (const TapeFeatureEvent& f : featureEvents) note(f.time);
    // Still inverted means no time was noted; such a tape starts at 0 and lasts 0 seconds.
    if (first > last) first = last = 0;
    h.startTime = first;
    h.totalTime = last - first;

    std::vector<uint8_t> out;
    platform::AppendFields(h, out);
    // These running offsets predict where the chains will be written further down, so they must
    // advance exactly as those loops do.
    int32_t positionAt = h.positionOffset, eventAt = h.entityEventOffset;
    for (const TapeEntity& e : entities) {
      TapeEntityRecord r;
      r.uid = e.uid, r.type = e.type, r.flags = e.flags;
      // An empty chain is stored as 0, which cannot be mistaken for a record because the header
      // lies there.
      r.firstPosition = e.positions.empty() ? 0 : positionAt;
      r.firstEvent = e.events.empty() ? 0 : eventAt;
      positionAt += static_cast<int32_t>(e.positions.size() * kTapeChainSize);
      eventAt += static_cast<int32_t>(e.events.size() * kTapeChainSize);
      platform::AppendFields(r, out);
    }
    for (size_t i = 0; i < features.size(); ++i) {
      const TapeFeature& f = features[i];
      TapeFeatureRecord r;
      r.uid = f.uid, r.type = f.type, r.lead = f.lead, r.slot = f.slot, r.neighbourFlags = f.neighbourFlags;
      // After the entity loop positionAt stands on the first feature position, so feature i is i
      // records further on.
      r.firstPosition = positionAt + static_cast<int32_t>(i * kTapeChainSize);
      platform::AppendFields(r, out);
    }
    int32_t at = h.positionOffset;
    for (const TapeEntity& e : entities) {
      for (size_t i = 0; i < e.positions.size(); ++i, at += static_cast<int32_t>(kTapeChainSize)) {
        // Links are absolute file offsets, with 0 at both ends. Three records of size S from
        // offset P get next P+S, P+2S, 0 and previous 0, P, P+S.
        AppendPosition(e.positions[i], i + 1 < e.positions.size() ? at + static_cast<int32_t>(kTapeChainSize) : 0,
                       i > 0 ? at - static_cast<int32_t>(kTapeChainSize) : 0, out);
      }
    }
    for (const TapeFeature& f : features) AppendPosition(f.at, 0, 0, out), at += static_cast<int32_t>(kTapeChainSize);
    at = h.entityEventOffset;
    for (const TapeEntity& e : entities) {
      for (size_t i = 0; i < e.events.size(); ++i, at += static_cast<int32_t>(kTapeChainSize)) {
        const TapeEvent& v = e.events[i];
        TapeChainRecord r;
        r.time = v.time, r.kind = v.kind;
        // The signed number keeps its bit pattern, so -1 is stored as 0xFFFFFFFF.
        r.a = static_cast<uint32_t>(v.number), r.b = v.newValue, r.c = v.previousValue;
        r.next = i + 1 < e.events.size() ? at + static_cast<int32_t>(kTapeChainSize) : 0;
        r.previous = i > 0 ? at - static_cast<int32_t>(kTapeChainSize) : 0;
        platform::AppendFields(r, out);
      }
    }
    std::vector<TapeEndIndexEntry> ends;
    for (size_t i = 0; i < general.size(); ++i) {
      // A copy is numbered, which leaves the test's own vector untouched and overrides any number
      // set there.
      TapeGeneralEvent g = general[i];
      g.number = static_cast<int32_t>(i);
      platform::AppendFields(g, out);
      ends.push_back({g.end, g.number});
    }
    // Events ending together keep their order of number: ends 5, 3, 5 give the numbers 1, 0, 2.
    std::stable_sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.end < b.end; });
    for (const TapeEndIndexEntry& e : ends) platform::AppendFields(e, out);
    for (const TapeFeatureEvent& f : featureEvents) platform::AppendFields(f, out);
    for (const TapeTextEvent& t : texts) platform::AppendFields(t, out);
    if (withCallsigns) {
      const auto count = static_cast<int32_t>(callsigns.size());
      // Shifting writes the count low byte first on any host: 7 becomes 07 00 00 00.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i)));
      for (const FlightCallsignEntry& c : callsigns) platform::AppendFields(c, out);
    }
    return out;
  }

  bool Write(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so the file is closed even after a short write; a
    // failure to flush also gives false.
    return std::fclose(f) == 0 && ok;
  }

  // The chain record holds coordinates in integer fields, so a float goes in by its bits: 1.0f is
  // 0x3F800000.
  static uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

 private:
  static void AppendPosition(const TapePosition& p, int32_t next, int32_t previous, std::vector<uint8_t>& out) {
    TapeChainRecord r;
    r.time = p.time, r.kind = 0;
    r.a = Bits(p.x), r.b = Bits(p.y), r.c = Bits(p.z);
    r.yaw = p.yaw, r.pitch = p.pitch, r.roll = p.roll;
    r.radarTarget = p.radarTarget;
    r.next = next, r.previous = previous;
    platform::AppendFields(r, out);
  }
};

}  // namespace acmitest
