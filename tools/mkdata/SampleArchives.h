#pragma once
// The sample theater's zip archives and their list, ziplist.fil.
class Installation;

// The archive the sample theater mounts at start-up (a name in ziplist.fil, relative to the
// data folder), and what it holds:
//   readme.txt                          stored, at the data folder
//   terrdata/korea/campaign/notes.txt   Deflate, two folders down
//   terrdata/objects/sample.txt         Deflate; a loose file of the same name lies on disk,
//                                       and the archive's copy is the one the program reads
// The other files of terrdata\objects (the sound-effects table, the class data) lie loose only:
// the archive brings the folder, and what it does not hold is read from the disk.
inline constexpr const char* kSampleArchive = "Zips\\korea.zip";

void WriteSampleArchives(const Installation& data);
