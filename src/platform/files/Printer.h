#pragma once
// The printer the menus hand documents to. A job is made by these calls, in this order: the
// title, the margin (inches), the copies, the page style, one AddText per line (kind 2, the line
// with its LF) and one for the heading (kind 1), then Print. Each answers 0 or above on success
// and a negative value on failure, which ends the job.
//
// The program's printer writes the job as a UTF-8 text file (title, heading, lines) and hands it
// to `lp` when `lp` is on the PATH; a job whose file cannot be written fails, one that `lp`
// refuses or that finds no `lp` is logged and stays in the file.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Printer {
 public:
  static constexpr int kHeading = 1, kBody = 2;
  virtual ~Printer() = default;
  virtual int SetTitle(const std::string& title) = 0;
  virtual int SetMargin(double inches) = 0;
  virtual int SetCopies(int copies) = 0;
  virtual int SetPageStyle(int style) = 0;
  virtual int AddText(int kind, const std::string& text) = 0;
  virtual int Print(int flags) = 0;
};

// The text-file printer, its job in the file at the path.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string jobPath) : jobPath_(std::move(jobPath)) {}
  int SetTitle(const std::string& title) override;
  int SetMargin(double inches) override;
  int SetCopies(int copies) override;
  int SetPageStyle(int style) override;
  int AddText(int kind, const std::string& text) override;
  int Print(int flags) override;

 private:
  std::string jobPath_, title_, heading_, body_;
  int copies_ = 1;
};

// Makes the printer of a job whose file (for printers that keep one) is at the path.
using PrinterFactory = std::unique_ptr<Printer> (*)(const std::string& jobPath);
// The factory CreatePrinter uses; null restores the FilePrinter.
void SetPrinterFactory(PrinterFactory factory);
std::unique_ptr<Printer> CreatePrinter(const std::string& jobPath);

// The full path of a program found on the PATH; empty when there is none.
std::string FindOnPath(const std::string& program);
// Windows-1252 (the documents' 8-bit text) as UTF-8; unassigned bytes become U+FFFD.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace platform
