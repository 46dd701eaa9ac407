#include "vortlib/classtable/VisIdMap.h"

void VisIdMap::Reset() {
  for (int id = 0; id < kSize; ++id) table_[static_cast<size_t>(id)] = id;
}

void VisIdMap::Read(FILE* file) {
  if (file == nullptr) return;
  char line[260];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == '/' || line[0] == '\n' || line[0] == '\r') continue;
    int from = 0, to = 0;
    if (std::sscanf(line, "%d => %d", &from, &to) != 2) continue;
    if (from >= 0 && from < kSize) table_[static_cast<size_t>(from)] = to;
  }
}

std::string VisIdMap::Format(const std::vector<std::pair<int, int>>& pairs) {
  std::string text = "// Visual ids drawn with other models: from => to\n";
  for (const auto& [from, to] : pairs) text += std::to_string(from) + " => " + std::to_string(to) + "\n";
  return text;
}
