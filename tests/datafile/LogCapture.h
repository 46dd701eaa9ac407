#pragma once
// Sends the program's log to a file of a test's own, with the general category at debug level,
// and reads back what was written.
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "app/LogFile.h"

class LogCapture {
 public:
  LogCapture() {
    TheLogFile.SetFileName(folder_ / "log.txt");
    TheLogFile.Configure("general debug");
  }
  ~LogCapture() {
    TheLogFile.Configure("general none");
    TheLogFile.Configure("general fatal");
    TheLogFile.Configure("general warn");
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
  TempFolder folder_;
};
