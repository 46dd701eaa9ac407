#pragma once
// A program of the build run beside a test as a second machine: it reads commands on its
// standard input and reports on its standard output, one line each. Lines are read with a time
// limit; the program can be killed. The destructor ends a program that is still running.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

class PeerProcess {
 public:
  using Clock = std::chrono::steady_clock;

  PeerProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // A peer that is gone must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
  }

  ~PeerProcess() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0 && Wait(std::chrono::seconds(3)) == kStillRunning) Kill();
    if (out_ >= 0) ::close(out_);
  }

  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  static constexpr int kStillRunning = -1000;

  bool Started() const { return pid_ > 0 && in_ >= 0 && out_ >= 0; }
  pid_t Pid() const { return pid_; }

  bool WriteLine(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // The next line (without its newline) within the time limit; nothing when none came in time
  // or the program closed its output.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      const size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      if (out_ < 0) return std::nullopt;
      // A limit of 0 still takes what has arrived.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) {
        if (left <= 0) return std::nullopt;
        continue;
      }
      char buffer[4096];
      const ssize_t got = ::read(out_, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<size_t>(got));
    }
  }

  // Reads until a line that starts with the prefix; that line, or nothing when the time ran out.
  // The lines passed over are kept in Skipped().
  std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      std::optional<std::string> line = ReadLine(left);
      if (!line) return std::nullopt;
      if (line->rfind(prefix, 0) == 0) return line;
      skipped_.push_back(*line);
    }
  }
  const std::vector<std::string>& Skipped() const { return skipped_; }

  // The exit status (128 + signal number for a killed program), or kStillRunning when it did not
  // end within the limit.
  int Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return status_;
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      if (done < 0 || Clock::now() >= deadline) return done < 0 ? status_ : kStillRunning;
      ::usleep(2000);
    }
  }

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }

  // Asks the program to end (SIGTERM) and waits for it; kills it when it does not end in time.
  void Terminate() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (Wait(std::chrono::seconds(3)) == kStillRunning) Kill();
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string pending_;
  std::vector<std::string> skipped_;
};
