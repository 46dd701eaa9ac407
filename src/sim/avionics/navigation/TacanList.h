#pragma once
// TacanList: every TACAN beacon of the theater. It holds the ground stations the theater's
// stations file gives its airbases (by campaign id), the airbases among them whose objectives have
// registered (the ground list), and the channels handed out at run time to tanker flights and to
// the task forces of subtype 3 (126Y downwards to the theater's "mintacan", a released channel
// first). One program-wide instance (gTacanList) while a campaign is loaded; the navigation
// system tunes through it.
//
// The stations file ("stations.dat" in the campaign folder), one station a line:
//
//     ; comment (also "#"; blank lines are skipped)
//     <campaign id> <channel> <band X|Y> <ATC value> [<range nm> [<flag> [<value>]]]
//     12 75 X 3 150 1 111.1
//
// A missing range is 150, a missing flag 1, a missing value 111.1. A channel outside 1..126, a
// number out of its range and a line of fewer than four fields are dropped with a log line; an
// unknown band letter keeps the band of the line before.
//
// Threads: the campaign thread registers and removes stations, the sim thread looks them up; each
// operation takes the list's lock. Look-ups are linear in the ground and assigned lists (a theater
// has a few dozen stations) and logarithmic in the station table.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vu/base/VU_ID.h"

class CampBaseClass;
class VuEntity;

struct TacanStation {
  int32_t channel = 0;
  int32_t band = 0;  // 0 X, 1 Y
  uint16_t campaignId = 0;
  int32_t atcValue = 0;
  int32_t range = 150;
  int32_t flag = 1;
  float value = 111.1f;
};

struct TacanListNode {
  int32_t channel = 0;
  int32_t band = 0;
  // 1 transmit-receive with ground stations and ships, 0 air-to-air.
  int32_t domain = 0;
  VU_ID entityId;
  uint16_t campaignId = 0;
};

// What a station look-up answers.
struct TacanFound {
  VU_ID id;
  int32_t range = 0;
  int32_t flag = 0;
  float value = 0.0f;
};

class TacanList {
 public:
  enum Band : int { X = 0, Y = 1 };
  enum Domain : int { AirToAir = 0, Ground = 1 };
  static constexpr int kFirstRuntimeChannel = 126;

  // Reads the stations file through the campaign files; run-time channels go down to the applied
  // theater's "mintacan".
  TacanList();
  // A list over the text of a stations file, with the theater's lowest run-time channel.
  TacanList(const std::string& text, int minTacan);

  void AddTacan(CampBaseClass* entity);
  // kind 0: an airbase of the ground list; 1 or 2: a run-time channel, released for reuse.
  void RemoveTacan(VU_ID id, int kind);
  bool FindStation(int channel, int band, int domain, TacanFound* out) const;
  bool GetStationInfo(VU_ID id, int* channel, int* band, int* domain, int* range, int* flag, float* value) const;
  bool GetChannelFromCampID(uint16_t campaignId, int* channel, int* band) const;
  bool GetAtcValue(uint16_t campaignId, int* value) const;
  // The station record of a campaign id (a copy), or false.
  bool FindRecord(uint16_t campaignId, TacanStation* out) const;

  int StationCount() const { return static_cast<int>(stations_.size()); }
  const std::vector<TacanStation>& Stations() const { return stations_; }

 private:
  void Load(const std::string& text);
  const TacanStation* Record(uint16_t campaignId) const;
  void AddAirbase(CampBaseClass* objective);
  // The next run-time channel, or -1 when the theater's lowest channel has been handed out.
  int AssignChannel(VU_ID id, uint16_t campaignId, int domain);
  bool FindNearestAirbase(int channel, TacanFound* out) const;

  std::vector<TacanStation> stations_;       // ascending by campaign id
  std::vector<TacanListNode> groundList_;    // ascending by entity id, each id once
  std::vector<TacanListNode> assignedList_;  // newest first
  std::vector<TacanListNode> freeList_;      // newest first
  int nextChannel_ = kFirstRuntimeChannel;
  int minTacan_ = 1;
  mutable std::mutex lock_;
};

extern TacanList* gTacanList;
