/*
 * Formats the figures that the entity library, the campaign and the communications layer keep into
 * lines of text, storing nothing itself. NetworkStatisticsLines sets the order: timing, the
 * counter groups of kLines, the busiest sender, the sessions and the traffic rates. Each helper
 * returns one line; the sender and session lines are left out when there is nothing to show, so
 * the result has 14 to 16 lines.
 */
#include "sim/cockpit/OTWDriverNetworkStats.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "campaign/core/CampaignCore.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vu/Vu.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuMessageStats.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// A counter: one of the game's message types or one of the entity library's.
struct Counter {
  // Picks the tables that type is looked up in, for the name as well as the count; the number
  // alone does not identify a counter.
  bool game;
  uint8_t type;
};
constexpr Counter G(uint8_t type) { return {true, type}; }
constexpr Counter V(uint8_t type) { return {false, type}; }

// One line per group; together they name every counter once.
const std::initializer_list<Counter> kLines[] = {
    {G(57), G(22), G(23), G(43), G(47), G(49), G(74), G(51)},
    {G(80), G(79), G(66), G(81), G(58), G(59), G(61), G(30)},
    {G(34), G(33), G(25), G(26), G(27), G(28), G(29), G(36), G(39), G(40)},
    {G(68), G(37), G(44), G(45), G(46), G(71), G(63), G(72), G(70), G(65)},
    {G(55), G(54), G(52), G(53), G(62), G(75), G(76)},
    {G(83), G(69), G(73), G(50), G(56), G(78), G(82), G(84)},
    {G(90), G(87), G(88), G(92), G(41), G(42), G(48)},
    {G(24)},
    {V(1), V(2), V(3), V(4), V(9), V(7), G(91)},
    {V(8), V(6), V(14), V(13), V(17), V(18)},
    {V(11), V(5), V(19), V(20), V(12), V(0)},
    {G(93), G(94), V(21)},
};

// Joins the named counters of a group, zero counts included: counts 3 and 0 for A and B give "A=3,
// B=0". The separator depends on the line being empty and not on the position, because counters
// without a name are skipped and the first one may be among them.
std::string CounterLine(const std::initializer_list<Counter>& counters) {
  std::string line;
  for (const Counter& c : counters) {
    const GameMessageInfo* info = c.game ? GameMessageInfoOf(c.type) : nullptr;
    const char* name = c.game ? (info != nullptr ? info->counter : nullptr) : VuMessageCounterName(c.type);
    if (name == nullptr || name[0] == '\0') continue;
    const uint32_t count = c.game ? ProcessedMessageCount(c.type) : VuMessageCount(c.type);
    char part[64];
    std::snprintf(part, sizeof part, "%s%s=%d", line.empty() ? "" : ", ", name, static_cast<int>(count));
    line += part;
  }
  return line;
}

// A host-order address, most significant byte first.
std::string Dotted(uint32_t address, int value) {
  char text[40];
  // The shift binds tighter than the mask, so 0x01020304 gives the parts 1, 2, 3 and 4. The two
  // closing spaces separate one entry from the next in SessionsLine. The longest result is 29
  // characters, which fits the buffer.
  std::snprintf(text, sizeof text, "%d.%d.%d.%d=%d  ", static_cast<int>(address >> 24), static_cast<int>(address >> 16 & 0xff),
                static_cast<int>(address >> 8 & 0xff), static_cast<int>(address & 0xff), value);
  return text;
}

std::string TimingLine() {
  const CampaignCore& campaign = CurrentCampaign();
  VuMainThread* main = gMainThread;
  char line[200];
  // Without a main thread its time shows as 0. The fixed text and five numbers of full int length
  // take under 170 characters; check the buffer when adding a figure.
  std::snprintf(line, sizeof line,
                "MainThread->Update=%d ms, TheCampaign->Update=%d ms, SendRequestedData=%d ms, DoCampaignDirtyData=%d ms, "
                "Dispatched=%d time",
                main != nullptr ? static_cast<int>(main->LastPassTime()) : 0, campaign.LastPassMs.load(),
                campaign.LastSendRequestedMs.load(), campaign.LastDirtyDataMs.load(),
                static_cast<int>(VuDispatchCount()));
  return line;
}

std::string SessionsLine() {
  VuSessionEntity* local = vuLocalSessionEntity;
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  // No local session or no game gives an empty string, which the caller takes as no line.
  if (game == nullptr) return {};
  std::string line;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = dynamic_cast<const VuSessionEntity*>(entity);
    if (session != nullptr) line += Dotted(session->Id().creator, session->Bandwidth().Capacity());
  }
  return line;
}

std::string RatesLine() {
  // Held until the line is formatted, so that all 14 figures are read under one lock.
  const ComAPILockGuard hold;
  const ComStats& stats = ComAPIStats();
  const auto sent = [&](int slot) { return static_cast<double>(stats.Sent(slot).smoothed); };
  const auto peak = [&](int slot) { return static_cast<double>(stats.Sent(slot).peak); };
  const auto received = [&](int slot) { return static_cast<double>(stats.Received(slot).smoothed); };
  const auto receivedPeak = [&](int slot) { return static_cast<double>(stats.Received(slot).peak); };
  char line[256];
  // After the two totals, each protocol shows sent and then received, each as smoothed/peak. The
  // arguments must keep the order of the format.
  std::snprintf(line, sizeof line,
                "BPS Send %.2f Recv %.2f RUDP %.2f/%.2f %.2f/%.2f UDP %.2f/%.2f %.2f/%.2f TCP %.2f/%.2f %2.f/%.2f",
                static_cast<double>(stats.SmoothedSendRate()), static_cast<double>(stats.SmoothedReceiveRate()),
                sent(ComStats::kReliable), peak(ComStats::kReliable), received(ComStats::kReliable),
                receivedPeak(ComStats::kReliable), sent(ComStats::kUdp), peak(ComStats::kUdp), received(ComStats::kUdp),
                receivedPeak(ComStats::kUdp), sent(ComStats::kTcp), peak(ComStats::kTcp), received(ComStats::kTcp),
                receivedPeak(ComStats::kTcp));
  return line;
}

}  // namespace

std::vector<std::string> NetworkStatisticsLines() {
  std::vector<std::string> lines{TimingLine()};
  for (const auto& counters : kLines) lines.push_back(CounterLine(counters));
  // A sender of 0 means there is none to show.
  if (const VuSenderCount first = VuMessageSender(0); first.sender != 0) {
    std::string busiest = Dotted(first.sender, static_cast<int>(first.count));
    // Cuts off the two spaces that Dotted puts at the end.
    lines.push_back("Sender " + busiest.substr(0, busiest.size() - 2));
  }
  if (std::string sessions = SessionsLine(); !sessions.empty()) lines.push_back(std::move(sessions));
  lines.push_back(RatesLine());
  return lines;
}
