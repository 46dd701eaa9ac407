#pragma once
// The campaign data version: what this program writes (85), and the two process-wide values the
// loader sets from the archive it reads, which every entry decoder consults. Between loads both
// are the current version.
#include <atomic>

inline constexpr int kCampDataVersion = 85;

// The version of the campaign files being run (the archive's "ver" entry).
inline std::atomic<int> gCampFileVersion{kCampDataVersion};
// The version the entry decoders read by; set back to the current one after a load.
inline std::atomic<int> gCampReadVersion{kCampDataVersion};

// Sets the read version for the life of the object (a file read whole) and puts the previous one
// back.
class ScopedCampReadVersion {
 public:
  explicit ScopedCampReadVersion(int version) : previous_(gCampReadVersion.exchange(version)) {}
  ~ScopedCampReadVersion() { gCampReadVersion.store(previous_); }
  ScopedCampReadVersion(const ScopedCampReadVersion&) = delete;
  ScopedCampReadVersion& operator=(const ScopedCampReadVersion&) = delete;

 private:
  int previous_;
};
