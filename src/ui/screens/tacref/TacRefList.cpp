/*
 * Reads the lists of tab and sub-tab buttons from text and writes them back in the same form.
 * LoadTacRefList gathers the whole file and passes it to ParseTacRefList, which sorts each line by
 * how many integers it starts with.
 */
#include "ui/screens/tacref/TacRefList.h"

#include <cstdio>
#include <sstream>

#include "platform/files/FileSystem.h"

namespace {

constexpr size_t kLineLength = 127;

void ParseLine(const std::string& line, TacRefLists& found) {
  if (line.empty() || line[0] == '#') return;
  int first = 0, second = 0;
  // Only the first two integers are looked at and anything behind them is ignored: "8200 10001 5"
  // is a tab pair, "10001 x" a sub-tab. A carriage return at the line's end does no harm.
  const int count = std::sscanf(line.c_str(), "%d %d", &first, &second);
  if (count == 1) found.subTabs.push_back(first);
  if (count == 2) found.tabs.push_back({first, second});
}

}  // namespace

bool ParseTacRefList(const std::string& text, TacRefLists& lists) {
  lists = {};
  TacRefLists found;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A longer line is read as its first 127 characters; the rest of it is not a line of its own.
    if (line.size() > kLineLength) line.resize(kLineLength);
    ParseLine(line, found);
  }
  // The lines are collected apart from the caller's lists, which were emptied at the start and
  // stay empty on failure.
  if (found.tabs.empty() || found.subTabs.empty()) return false;
  lists = std::move(found);
  return true;
}

bool LoadTacRefList(const char* fileName, TacRefLists& lists) {
  lists = {};
  FILE* file = fileName != nullptr ? platform::fs::OpenFile(fileName, "rb") : nullptr;
  if (file == nullptr) return false;
  std::string text;
  char chunk[1024];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  std::fclose(file);
  return ParseTacRefList(text, lists);
}

std::string FormatTacRefList(const TacRefLists& lists) {
  std::string text = "# Tabs of the tactical reference: tab button, default sub-tab button\n";
  for (const TacRefTab& tab : lists.tabs) text += std::to_string(tab.tab) + " " + std::to_string(tab.defaultSubTab) + "\n";
  text += "# Sub-tab buttons\n";
  for (const int32_t subTab : lists.subTabs) text += std::to_string(subTab) + "\n";
  return text;
}
