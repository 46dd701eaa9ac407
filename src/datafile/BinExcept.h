#pragma once
// The exceptions of the binary data-file readers and writers: raised when a read or write of a
// binary data file fails, caught by the readers above them. The message names what failed.
#include <exception>
#include <string>

class BinReadExcept : public std::exception {
 public:
  explicit BinReadExcept(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class BinWriteExcept : public std::exception {
 public:
  explicit BinWriteExcept(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
