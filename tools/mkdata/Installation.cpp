/*
 * Turns data-relative names into paths under one root folder and writes files there. The text
 * calls copy their characters to bytes, so contents reach the disk unaltered through WriteBytes;
 * the player calls first test whether the file exists. The root is set once in the constructor,
 * and the other methods only read it.
 */
#include "Installation.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
std::string Native(std::string name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}
}  // namespace

Installation::Installation(const std::string& root) {
  // Must come first: canonical fails on a path that does not exist.
  std::filesystem::create_directories(root);
  root_ = std::filesystem::canonical(root).string();
}

std::string Installation::PathOf(const std::string& name) const { return root_ + "/" + Native(name); }

void Installation::MakeFolder(const std::string& name) const { std::filesystem::create_directories(PathOf(name)); }

void Installation::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path path = PathOf(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so it is reported here too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Installation::WriteText(const std::string& name, const std::string& text) const {
  WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void Installation::WritePlayerBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
  // Existence alone decides: even an empty file is kept.
  if (!std::filesystem::exists(PathOf(name))) WriteBytes(name, bytes);
}

void Installation::WritePlayerText(const std::string& name, const std::string& text) const {
  WritePlayerBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}
