#pragma once
// The peer program's side of PeerProcess.h: commands arrive one per line on standard input and
// are read on a thread of their own, so that the program's passes never wait for them; reports
// go to standard output one line each, flushed at once. The end of the input reads as "quit".
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CommandReader {
 public:
  // The thread may outlive the reader (it waits on the input until the program ends), so the
  // lines are shared with it.
  CommandReader() : lines_(std::make_shared<Lines>()) {
    std::thread([lines = lines_] {
      std::string line;
      while (std::getline(std::cin, line)) lines->Push(line);
      lines->Push("quit");
    }).detach();
  }
  // The next line that arrived; false when none is waiting.
  bool Take(std::string* line) { return lines_->Take(line); }

 private:
  struct Lines {
    void Push(const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      waiting.push_back(line);
    }
    bool Take(std::string* line) {
      std::lock_guard<std::mutex> lock(mutex);
      if (waiting.empty()) return false;
      *line = waiting.front();
      waiting.pop_front();
      return true;
    }
    std::mutex mutex;
    std::deque<std::string> waiting;
  };
  std::shared_ptr<Lines> lines_;
};

inline void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}
