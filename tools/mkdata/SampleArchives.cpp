// The sample theater's archive and the list that names it.
#include "SampleArchives.h"

#include <stdexcept>
#include <string>

#include "Installation.h"
#include "resmgr/ZipWriter.h"

namespace {

const char* const kReadme =
    "The sample theater's archive.\n"
    "Its entries are found as if they lay in the data folder, below the folder the archive is\n"
    "mounted at. This entry is stored without compression.\n";

const char* const kNotes =
    "Campaign notes of the sample theater.\n"
    "This entry is compressed with Deflate and lies two folders down in the archive.\n";

// This text and the loose one differ on purpose, so what a reader gets shows which copy was found.
const char* const kArchivedSample =
    "The archived copy of terrdata\\objects\\sample.txt.\n"
    "The archive is mounted before this folder is registered, so its copy is the one read.\n";

const char* const kLooseSample =
    "The loose copy of terrdata\\objects\\sample.txt: the archive's copy hides this one.\n";

}  // namespace

void WriteSampleArchives(const Installation& data) {
  ZipWriter writer;
  writer.AddStored("readme.txt", kReadme);
  writer.AddFolder("terrdata/korea/campaign");
  // Entry names use forward slashes, as the zip format requires, unlike the backslashes of
  // data-relative names. A failure throws before anything is written to disk.
  if (!writer.AddDeflated("terrdata/korea/campaign/notes.txt", kNotes, 9) ||
      !writer.AddDeflated("terrdata/objects/sample.txt", kArchivedSample, 9)) {
    throw std::runtime_error("cannot compress the sample archive");
  }
  writer.SetComment("Calix sample theater");
  // PathOf turns the name into Zips/korea.zip under the root, and WriteBytes creates the Zips
  // folder.
  data.WriteBytes(kSampleArchive, writer.Finish());
  data.WriteText("terrdata\\objects\\sample.txt", kLooseSample);
  // The list gets the name with its backslash unchanged, after a first line of 1 for the single
  // archive. The std::string makes + join text; two plain literals could not be added.
  data.WriteText("ziplist.fil", std::string("1\n") + kSampleArchive + "\n");
}
