#pragma once
// A cockpit folder of a test's own (art\ckptart\Res_1024\V16A50\Default\) with a 16 x 8 template
// and surface bitmap, the cockpit list naming it, and the resource manager on it; files written
// with the cockpit file's encoder or by the Python peer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecords.h"

class CockpitFileFixture : public testing::Test {
 protected:
  static constexpr const char* kFolder = "art/ckptart/Res_1024/V16A50/Default/";

  void SetUp() override;
  void TearDown() override;

  // Writes a file of the folder (a relative name under it).
  void WriteFolderFile(const std::string& name, const std::vector<uint8_t>& bytes);
  void WriteCockpit(const std::vector<CockpitRecord>& records, int version = kCockpitFileVersion);
  void WriteCockpitBytes(const std::vector<uint8_t>& bytes) { WriteFolderFile("bcockpit.dat", bytes); }
  // Starts the resource manager on the folder's tree (after the files are written).
  void Mount();
  std::unique_ptr<CockpitManager> Load(int is2D = 1);

  // A manager record of a 16 x 8 template that declares the given counts.
  static CPManagerRecord Manager(int surfaces = 0, int panels = 0, int objects = 0, int sounds = 0);
  static CPPanelRecord Panel(int id);
  static CockpitRecord Record(int kind, CockpitRecordValue value) { return {kind, std::move(value)}; }

  // Everything the cockpit logs during the test (warnings and notices included).
  LogCapture log_{"cockpit"};
  TempFolder root_;
};
