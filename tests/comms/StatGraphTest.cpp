/*
 * Checks a graph's state straight after construction, and how the global g_bRTG switch decides
 * which value pair a lookup returns.
 */
#include "comms/StatGraph.h"

#include <gtest/gtest.h>

#include "app/ConfigVars.h"

namespace {

TEST(StatGraphTest, ChannelsStartWithTheirDefaults) {
  const StatGraph graph(1234);
  EXPECT_EQ(graph.Head().startTime, 1234u);
  for (const auto& selection : graph.Head().selections) {
    EXPECT_EQ(selection.flag, 0);
    EXPECT_EQ(selection.index, -1);
  }
  for (int i = 0; i < StatGraph::kChannels; ++i) {
    const StatGraphChannel& channel = graph.Channel(i);
    EXPECT_EQ(channel.name, "No name");
    EXPECT_EQ(channel.description, "No description");
    EXPECT_TRUE(channel.enabled);
    EXPECT_EQ(channel.lowLimit, 1000);
    EXPECT_EQ(channel.highLimit, 5000);
    EXPECT_FLOAT_EQ(channel.lowBound, -9999.9f);
    EXPECT_EQ(channel.colour, 0xFF000000u);
    EXPECT_EQ(channel.index, i);
    EXPECT_EQ(channel.style, 2);
  }
}

TEST(StatGraphTest, ValuePairIsTheChannelsOnlyWhileTheGraphIsOn) {
  StatGraph graph(0);
  graph.AddSample(kStatPUCap, 12.0f);
  g_bRTG = false;
  const StatValuePair* defaultPair = &graph.ValuePair(kStatPUCap);
  // Pairs are told apart by address, not by value: with the switch off, different channels share
  // one default object. With it on, the indexes 68 and -1 still get that object, while a real
  // channel gets its own.
  EXPECT_EQ(&graph.ValuePair(0), defaultPair);
  g_bRTG = true;
  EXPECT_NE(&graph.ValuePair(kStatPUCap), defaultPair);
  EXPECT_EQ(&graph.ValuePair(68), defaultPair);
  EXPECT_EQ(&graph.ValuePair(-1), defaultPair);
  g_bRTG = false;
}

}  // namespace
