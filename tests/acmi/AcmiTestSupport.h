#pragma once
// What the recorder and import tests share: a recording folder of their own with the player's
// size option set, the recorder's real sim-hook answers installed, and the outside reader.
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "acmi/recorder/ACMIRecorder.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "platform/files/FileSystem.h"
#include "platform/files/WriteFaults.h"
#include "shell/RecorderHooks.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace acmitest {

// The independent reader of both formats (tests/acmi/acmi_reader.py).
inline std::string Reader() { return std::string("/usr/bin/python3 ") + CALIX_TEST_SOURCE + "/acmi_reader.py "; }

class RecordingFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolder_ = gFolders.acmibin;
    savedSize_ = gPlayerOptions.RecordingSizeMB;
    gFolders.acmibin = folder_.Path();
    gPlayerOptions.RecordingSizeMB = 5;
    gACMIWriteFailed = 0;
    SimDriver.acmiToggleRequest = 0;
    savedHooks_ = CurrentSimHooks();
    SimHooks hooks = savedHooks_;
    AddRecorderSimHooks(hooks);
    SetSimHooks(hooks);
  }
  void TearDown() override {
    gACMIRec.StopRecording();
    platform::fs::FailNthWrite(0);
    gACMIWriteFailed = 0;
    SimDriver.acmiToggleRequest = 0;
    SetSimHooks(savedHooks_);
    gFolders.acmibin = savedFolder_;
    gPlayerOptions.RecordingSizeMB = savedSize_;
  }
  std::string Path(const std::string& name) const { return folder_ / name; }

  TempFolder folder_;

 private:
  std::string savedFolder_;
  int32_t savedSize_ = 0;
  SimHooks savedHooks_;
};

}  // namespace acmitest

#include "ExternalTool.h"

namespace acmitest {

// A Python expression over a recording's records (r, the reader's list) or a tape's tables (t),
// printed; the reader fails the run on any malformed record or broken tape invariant.
inline std::string Ask(const std::string& kind, const std::string& path, const std::string& expression) {
  const std::string program = "import sys; sys.path.insert(0, '" + std::string(CALIX_TEST_SOURCE) +
                              "'); import acmi_reader as a; data = open('" + path + "', 'rb').read(); " +
                              (kind == "flt" ? "r = a.decode_flt(data)" : "t = a.decode_tape(data)") +
                              "; print(" + expression + ", end='')";
  return testsupport::RunTool("/usr/bin/python3 -c \"" + program + "\"");
}
inline std::string AskFlt(const std::string& path, const std::string& expression) { return Ask("flt", path, expression); }
inline std::string AskTape(const std::string& path, const std::string& expression) { return Ask("tape", path, expression); }

}  // namespace acmitest
