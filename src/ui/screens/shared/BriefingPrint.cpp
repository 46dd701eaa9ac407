/*
 * Sends a briefing text to a file, a printer or both, as g_nPrintToFile says. PrintBriefing
 * chooses the outputs; WriteBriefingFile wraps the text in a dated block with CR LF lines, and
 * SendToPrinter hands it on line by line as UTF-8. Results are 1 for success and 0 for failure.
 */
#include "ui/screens/shared/BriefingPrint.h"

#include <cstdio>
#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Printer.h"
#include "ui/text/C_StringTable.h"

namespace {

constexpr const char* kDashes = "--------------------------------------------------------\r\n";
constexpr const char* kPrintTitle = "Calix combat flight simulator";
// Bits of g_nPrintToFile, so the value 3 asks for both outputs.
constexpr int kWriteFile = 1, kPrintToo = 2;

std::string DataPath(const std::string& name) { return gFolders.data.empty() ? name : gFolders.data + "/" + name; }

// The document's lines with their LF; the last (possibly empty) without one.
std::vector<std::string> LinesWithEnds(const std::string& text) {
  // "a\nb" gives "a\n" and "b"; "a\n" gives "a\n" and an empty string; an empty text gives one
  // empty line.
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', from)) {
    lines.push_back(text.substr(from, lf + 1 - from));
    from = lf + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// A short write counts as a failure, for instance on a full disk.
bool Put(FILE* file, const std::string& text) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); }

// The printer is set up first, then given the body and the heading, and printed last. The first
// negative answer ends the job with 0 before Print is reached.
int SendToPrinter(const std::string& text, const std::string& heading) {
  const std::unique_ptr<platform::Printer> printer = platform::CreatePrinter(DataPath("PrintJob.txt"));
  if (printer == nullptr) {
    platform::DebugOutput("Failed to load printer stuff\n");
    return 0;
  }
  if (printer->SetTitle(kPrintTitle) < 0 || printer->SetMargin(0.5) < 0 || printer->SetCopies(1) < 0 ||
      printer->SetPageStyle(2) < 0) {
    return 0;
  }
  for (const std::string& line : LinesWithEnds(text)) {
    if (printer->AddText(platform::Printer::kBody, platform::Cp1252ToUtf8(line)) < 0) return 0;
  }
  if (printer->AddText(platform::Printer::kHeading, platform::Cp1252ToUtf8(heading)) < 0) return 0;
  return printer->Print(0) < 0 ? 0 : 1;
}

}  // namespace

std::string FormatFileTime(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  char text[80];
  std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec & ~1);
  // Clearing the lowest bit of the seconds makes them even: 37 is shown as 36.
  return text;
}

int WriteBriefingFile(const std::string& text, const std::string& fileName) {
  // The table is asked first so that a file is never emptied for nothing.
  if (!MenuStringTableLoaded()) return 0;
  const std::string path = DataPath(fileName);
  // Binary mode keeps the CR LF pairs as written. "wb" empties an existing file at once, "ab"
  // leaves its contents alone.
  FILE* file = platform::fs::OpenFile(path, g_bAppendToBriefingFile ? "ab" : "wb");
  if (file == nullptr) {
    platform::DebugOutput("Failed to open briefing output file\n");
    return 0;
  }
  bool written = Put(file, kDashes + std::string(MenuString(650)));
  // From here each write depends on the one before, so nothing more is written after the first
  // failure, yet control still reaches the fclose below.
  written = written && Put(file, MenuString(651) + FormatFileTime(std::time(nullptr)) + ".\r\n");
  for (std::string line : LinesWithEnds(text)) {
    if (!written) break;
    // The LF is removed so that CR LF can take its place; the last line has none to remove.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    written = Put(file, line + "\r\n");
  }
  written = written && Put(file, MenuString(652) + std::string("\r\n\r\n"));
  // Closing flushes what is still buffered, so an error may show up only here and must count as a
  // failed write.
  if (std::fclose(file) != 0) written = false;
  if (!written) {
    platform::DebugOutput("Failed to write to briefing output file\n");
    return 0;
  }
  return 1;
}

int PrintBriefing(const std::string& text, const std::string& heading) {
  int written = 0;
  if ((g_nPrintToFile & kWriteFile) != 0) written = WriteBriefingFile(text, "Briefing.txt");
  // With the file as the only output its answer is the answer.
  if (g_nPrintToFile != 0 && (g_nPrintToFile & kPrintToo) == 0) return written;
  // When both outputs are asked for, the printer's answer is returned and the file's is dropped.
  return SendToPrinter(text, heading);
}
