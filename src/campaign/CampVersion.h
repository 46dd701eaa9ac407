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
