/*
 * Gathers a print job in memory through the setters and does all the work in Print, which writes
 * the file and then looks for lp with FindOnPath. CreatePrinter chooses between the installed
 * factory and FilePrinter. FilePrinter writes its strings byte for byte, so 8-bit text has to go
 * through Cp1252ToUtf8 before it is handed over.
 */
#include "platform/files/Printer.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/DebugOutput.h"
#include "platform/Process.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

// Atomic, so one thread may install a factory while another creates a printer.
std::atomic<PrinterFactory> gFactory{nullptr};

// Code points of bytes 0x80-0x9F; 0 where the code page assigns none.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, so it serves code points up to 0xFFFF, which covers whatever
// Cp1252ToUtf8 passes. 0x20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::unique_ptr<Printer> MakeFilePrinter(const std::string& jobPath) { return std::make_unique<FilePrinter>(jobPath); }

}  // namespace

int FilePrinter::SetTitle(const std::string& title) {
  title_ = title;
  return 0;
}

// The margin has no effect on a text file. The answer is still 0, because a negative one would end
// the job.
int FilePrinter::SetMargin(double) { return 0; }

int FilePrinter::SetCopies(int copies) {
  if (copies < 1) return -1;
  copies_ = copies;
  return 0;
}

int FilePrinter::SetPageStyle(int) { return 0; }

// A second heading replaces the first, while body text is appended as given, so the caller
// supplies the line ends.
int FilePrinter::AddText(int kind, const std::string& text) {
  if (kind == kHeading) {
    heading_ = text;
  } else if (kind == kBody) {
    body_ += text;
  } else {
    return -1;
  }
  return 0;
}

int FilePrinter::Print(int) {
  FILE* file = fs::OpenFile(jobPath_, "wb");
  if (file == nullptr) {
    DebugOutputF("Cannot write the print job %s\n", jobPath_.c_str());
    return -1;
  }
  const std::string job = title_ + "\n" + heading_ + "\n\n" + body_ + (body_.empty() || body_.back() == '\n' ? "" : "\n");
  const bool written = std::fwrite(job.data(), 1, job.size(), file) == job.size();
  // fclose stands first in the test so that it runs even after a short write. It also flushes, so
  // a full disk may show up only here.
  if (std::fclose(file) != 0 || !written) {
    DebugOutputF("Cannot write the print job %s\n", jobPath_.c_str());
    return -1;
  }
  const std::string lp = FindOnPath("lp");
  if (lp.empty()) {
    DebugOutputF("No lp: the print job stays in %s\n", jobPath_.c_str());
    return 0;
  }
  // The "--" ends lp's options, so a job path that starts with "-" is still taken as a file. The
  // job is named after the heading, not the title.
  const int status = RunAndWait(lp, {lp, "-n", std::to_string(copies_), "-t", heading_, "--", jobPath_});
  if (status != 0) DebugOutputF("lp answered %d: the print job stays in %s\n", status, jobPath_.c_str());
  return 0;
}

void SetPrinterFactory(PrinterFactory factory) { gFactory.store(factory); }

std::unique_ptr<Printer> CreatePrinter(const std::string& jobPath) {
  const PrinterFactory factory = gFactory.load();
  return factory != nullptr ? factory(jobPath) : MakeFilePrinter(jobPath);
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || program.empty() || program.find('/') != std::string::npos) return {};
  std::stringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry in the PATH stands for the current folder.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    char32_t c = byte;
    // Only 0x80 to 0x9F need the table, since the other bytes equal their code points: 0xE9 goes
    // straight to AppendUtf8 and becomes C3 A9.
    if (byte >= 0x80 && byte < 0xA0) c = kHigh[byte - 0x80] != 0 ? kHigh[byte - 0x80] : 0xFFFD;
    AppendUtf8(c, out);
  }
  return out;
}

}  // namespace platform
