#pragma once
// Sends the program's log to a file of a test's own, with a category (general unless named) at
// debug level, and reads back what was written.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "TempFolder.h"
#include "app/log/LogFile.h"

class LogCapture {
 public:
  explicit LogCapture(std::string category = "general") : category_(std::move(category)) {
    TheLogFile.SetFileName(folder_ / "log.txt");
    TheLogFile.Configure(category_ + " debug");
  }
  ~LogCapture() {
    TheLogFile.Configure(category_ + " none");
    TheLogFile.Configure(category_ + " fatal");
    TheLogFile.Configure(category_ + " warn");
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const {
    TheLogFile.Flush();
    std::ifstream in(folder_ / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // How many lines hold the text.
  int Count(const std::string& part) const {
    std::istringstream lines(Text());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

 private:
  std::string category_;
  TempFolder folder_;
};
