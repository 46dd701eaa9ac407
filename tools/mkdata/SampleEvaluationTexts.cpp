#include "SampleEvaluationTexts.h"

#include <utility>

namespace {

// By event kind 0..23 from entry 1700; the instant-action and dogfight texts are the same texts
// 50 entries on. A shot's text ends with the miss mark (entry 1799) until it hits; a hit's holds
// the hit mark (entry 1798).
const std::vector<std::pair<int, std::string>> kEventTexts = {
    {1700, "#3 destroyed #1 #2 (#0) at #4"},
    {1701, "#3 destroyed #1 #2 at #4"},
    {1702, "#0 crashed at #1"},
    {1703, "#0 was shot down by #1 #2 at #3"},
    {1704, "#0 was shot down by #1 at #2"},
    {1705, "#3 shot down #0 at #4"},
    {1707, "#0 collided with #1 at #2"},
    {1708, "#0 collided with #1 #2 at #3"},
    {1709, "#0 flew into #1 at #2"},
    {1710, "#0 was killed by debris at #1"},
    {1711, "#0 was caught in a bomb blast at #1"},
    {1712, "#0 lost the engine to debris at #1"},
    {1713, "#0 entered #1 #2 at #3"},
    {1714, "#0 left #1 #2 at #3"},
    {1715, "#0 ejected at #1"},
    {1716, "#0 landed at #1"},
    {1720, "#2 released #0 at #1 - missed"},
    {1721, "#2 fired #0 at #1 - missed"},
    {1722, "#0 - damaged #1"},
    {1723, "#0 - destroyed #1"},
};

}  // namespace

void AddSampleEvaluationTexts(std::vector<std::string>& strings) {
  const auto put = [&](int entry, const std::string& text) {
    if (static_cast<size_t>(entry) >= strings.size()) strings.resize(static_cast<size_t>(entry) + 1);
    strings[static_cast<size_t>(entry)] = text;
  };
  for (int slot = 1; slot <= 4; ++slot) put(slot, std::to_string(slot));
  for (const auto& [entry, text] : kEventTexts) {
    put(entry, text);
    put(entry + 50, text);
  }
  put(1724, "#2 took a photograph with #0 at #1 - no target");
  put(1725, "#2 photographed #3 with #0 at #1");
  put(1726, "Unrecorded shot");
  put(1767, "#0 broke the tower's instructions at #1");
  put(1798, " - damaged");
  put(1799, " - missed");
  put(4006, "%s %s fired %s at %s at %s");
  put(4007, "%s was fired at %s at %s");
}
