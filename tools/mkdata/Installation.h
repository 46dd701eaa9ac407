#pragma once
// The folder being written: files by their data-relative names ("\" separates folders).
#include <cstdint>
#include <string>
#include <vector>

class Installation {
 public:
  // Creates the root folder; its absolute path becomes Root().
  explicit Installation(const std::string& root);
  const std::string& Root() const { return root_; }
  // The data-relative name as a native path under the root.
  std::string PathOf(const std::string& name) const;
  void MakeFolder(const std::string& name) const;
  // Writes a file, creating its folders; throws std::runtime_error when it cannot.
  void WriteText(const std::string& name, const std::string& text) const;
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
  // A file the player makes his own (his pilot, options, key map, configuration): written only
  // where none exists, so that writing the sample again never takes his changes back.
  void WritePlayerText(const std::string& name, const std::string& text) const;
  void WritePlayerBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::string root_;
};
