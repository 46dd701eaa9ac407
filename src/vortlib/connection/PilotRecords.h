#pragma once
// The pilot record file: the player's results per campaign game, "<data>\config\<callsign>.plc".
// A sequence of 24-byte records without a header, each scrambled alone (kScramblePilotRecord):
// Offset  Size  Field
//      0     4  key 1: the address part of the session id that started the campaign game
//      4     4  key 2: the campaign game's creation stamp
//      8     4  key 3: the game's sequence number (1 at creation, later the host's)
//     12     8  four campaign tallies (16-bit; the first signed)
//     20     2  missions flown
//     22     1  average mission rating, percent (signed)
//     23     1  deleted mark: 0 valid
// A record whose keys and values are all -1 (rating byte 255) is the format marker: without it
// the file's ratings are of the older 0..4 scale and are converted to percent once, on reading.
//
// Reading costs one pass over the file; every change rewrites it whole (a few hundred bytes).
#include <cstdint>
#include <string>
#include <vector>

struct PilotRecord {
  static constexpr size_t kSize = 24;
  int32_t key1 = 0, key2 = 0, key3 = 0;
  int16_t tally[4] = {};
  int16_t missions = 0;
  int8_t rating = 0;
  uint8_t deleted = 0;

  template <class Io>
  void Fields(Io& io) {
    io.S32(key1);
    io.S32(key2);
    io.S32(key3);
    for (int16_t& t : tally) io.S16(t);
    io.S16(missions);
    io.S8(rating);
    io.U8(deleted);
  }

  // The values a pilot's results consist of (the four tallies, missions, the rating).
  struct Values {
    int16_t tally[4] = {};
    int16_t missions = 0;
    int8_t rating = 0;
    bool operator==(const Values&) const = default;
    bool AllZero() const { return *this == Values{}; }
  };
  Values Results() const;
  void SetResults(const Values& values);

  static PilotRecord Marker();
  bool IsMarker() const;
  // The 24 bytes as stored (scrambled) and back.
  std::vector<uint8_t> Scrambled() const;
  static PilotRecord Unscrambled(const uint8_t* bytes);
};

// The creation stamp of a campaign game started at the UTC time (month and day from 1):
// second + 60 minute + 3600 hour + 86400 day + 2678400 month + 32140800 (year - 1998), modulo 2^32.
int32_t CampaignCreationStamp(int year, int month, int day, int hour, int minute, int second);

class PilotRecordList {
 public:
  // Reads the file (missing or unreadable: an empty list); converts and rewrites a file without
  // the format marker.
  explicit PilotRecordList(std::string fileName);

  const std::string& FileName() const { return fileName_; }
  // The records in file order, the marker included.
  const std::vector<PilotRecord>& Records() const { return records_; }
  // The last record with keys 1 and 2 and a key 3 at most k3; null when none.
  const PilotRecord* Find(int32_t k1, int32_t k2, int32_t k3) const;
  // Stores the values under the keys: nothing for all-zero values or when the found record holds
  // them already; the record of exactly these keys is replaced, else one is appended; the file
  // is rewritten. False when writing failed.
  bool Save(int32_t k1, int32_t k2, int32_t k3, const PilotRecord::Values& values);
  // Every record written in list order; nothing for an empty list. False when writing failed.
  bool Write() const;

 private:
  void Read();

  std::string fileName_;
  std::vector<PilotRecord> records_;
};
