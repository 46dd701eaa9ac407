/*
 * Fills a table of 1400 visual ids, first with the identity and then with the pairs a text file
 * gives, and writes such a file from a list of pairs. Reading goes over the table as it stands, so
 * earlier replacements stay unless a line overwrites them.
 */
#include "vortlib/classtable/VisIdMap.h"

#include "app/log/LogFile.h"
#include "platform/files/TextLine.h"

void VisIdMap::Reset() {
  for (int id = 0; id < kSize; ++id) table_[static_cast<size_t>(id)] = id;
}

void VisIdMap::Read(FILE* file, const char* fileName) {
  if (file == nullptr) return;
  // Every fault changes which models the theater draws: the player hears of it.
  const auto skip = [fileName](const platform::TextLine& line, const char* why) {
    LogDataFileProblem(LogCat::general, true, "%s, line %d: \"%s\" %s; the line is skipped", fileName, line.number,
                       line.text.c_str(), why);
  };
  platform::TextLine line;
  while (platform::ReadTextLine(file, line, 259)) {
    // A last line without an end is reported but still parsed below, so a complete pair in it
    // takes effect.
    if (!line.ended) {
      LogDataFileProblem(LogCat::general, true, "%s, line %d: the last line has no line end: the file is cut short",
                         fileName, line.number);
    }
    if (line.text.empty() || line.text[0] == '/' || line.text[0] == '\r') continue;
    int from = 0, to = 0;
    if (std::sscanf(line.text.c_str(), "%d => %d", &from, &to) != 2) {
      skip(line, "is not \"<from> => <to>\"");
    } else if (from < 0 || from >= kSize) {
      skip(line, "maps a visual id outside 0 to 1399");
    } else {
      // Only from is bounded, as it indexes the table; to is stored as given, and a repeated from
      // keeps its last line.
      table_[static_cast<size_t>(from)] = to;
    }
  }
  if (line.number == 0) LogDataFileProblem(LogCat::general, true, "%s: the file is empty", fileName);
}
std::string VisIdMap::Format(const std::vector<std::pair<int, int>>& pairs) {
  std::string text = "// Visual ids drawn with other models: from => to\n";
  for (const auto& [from, to] : pairs) text += std::to_string(from) + " => " + std::to_string(to) + "\n";
  return text;
}
