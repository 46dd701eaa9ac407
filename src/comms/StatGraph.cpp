/*
 * Holds the channel table and hands out references into it; samples are dropped here, so values
 * stay at their defaults.
 */
#include "comms/StatGraph.h"

#include "app/ConfigVars.h"
#include "comms/ComLayer.h"

StatGraph::StatGraph(uint32_t now) {
  head_.startTime = now;
  standAloneHead_.startTime = now;
  for (int i = 0; i < kChannels; ++i) channels_[i].index = i;
}

void StatGraph::AddSample(int, float) {}

const StatValuePair& StatGraph::ValuePair(int channel) const {
  if (g_bRTG && channel >= 0 && channel < kChannels) return channels_[channel].value;
  return defaultPair_;
}

const StatGraphChannel& StatGraph::Channel(int channel) const {
  // A bad index gives channel 0, so the reference is always valid.
  return channels_[channel >= 0 && channel < kChannels ? channel : 0];
}

StatGraph& TheStatGraph() {
  // Allocated once and never deleted, so references survive static destruction.
  static StatGraph* graph = [] {
    uint32_t now = 0;
    ComTimeSourceValue(&now);
    return new StatGraph(now);
  }();
  return *graph;
}
