#pragma once
// The table of statistics channels for a real-time graph: 68 channels with names, limits and a
// colour. Samples are accepted and discarded (the graph itself is not drawn in this program);
// a channel's value pair is readable while the configuration variable g_bRTG is set. One
// instance (TheStatGraph()).
#include <array>
#include <cstdint>
#include <string>

// Channels this layer's users feed.
enum : int {
  kStatDispatchCount = 47,  // messages dispatched in a pass
  kStatPUCap = 57,          // gPUCap
  kStatReceiveMs = 58,      // milliseconds spent receiving and dispatching in a pass
};

struct StatValuePair {
  int32_t first = 0;
  int32_t second = 0;
};

// What the graph shows: three selections, five arrays of nine integers and its start time.
struct StatGraphHead {
  struct Selection {
    uint8_t flag = 0;
    int32_t index = -1;
  };
  std::array<Selection, 3> selections{};
  std::array<std::array<int32_t, 9>, 5> values{};
  uint32_t startTime = 0;
};

struct StatGraphChannel {
  std::string name = "No name";                // at most 39 characters
  std::string description = "No description";  // at most 99 characters
  bool enabled = true;
  int32_t lowLimit = 1000;
  int32_t highLimit = 5000;
  float lowBound = -9999.9f;
  float highBound = -9999.9f;
  uint32_t colour = 0xFF000000u;
  StatValuePair value;
  int32_t index = 0;
  int32_t style = 2;
};

class StatGraph {
 public:
  static constexpr int kChannels = 68;

  // The head's start time is the given clock value.
  explicit StatGraph(uint32_t now);

  void AddSample(int channel, float value);
  // The channel's pair while g_bRTG is set and the index is 0..67; the graph's default pair
  // otherwise.
  const StatValuePair& ValuePair(int channel) const;
  const StatGraphChannel& Channel(int channel) const;
  const StatGraphHead& Head() const { return head_; }

 private:
  StatGraphHead head_;
  StatGraphHead standAloneHead_;
  std::array<StatGraphChannel, kChannels> channels_;
  StatValuePair defaultPair_;
};

// The program's graph, made on first use with the layer's time source as its start time.
StatGraph& TheStatGraph();
