/*
 * Builds a temporary cockpit folder on disk and points the resource manager at it, so that a
 * CockpitManager can be made from files the test controls. SetUp writes the bitmaps and fills the
 * global cockpit list; a test then writes its cockpit file, calls Mount and last Load. The list,
 * the shared template and the resource manager outlive a single test object, so TearDown clears
 * them.
 */
#include "CockpitFileFixture.h"

#include <fstream>

#include "datafile/ImageFile.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitTypes.h"

void CockpitFileFixture::SetUp() {
  TheLogFile.Configure("cockpit notice general warn");
  std::vector<uint32_t> palette(256);
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | i << 16 | i << 8 | i;
  std::vector<uint8_t> pixels(16 * 8);
  // Pixel (x, y) holds y * 16 + x, so the values 0 to 127 each occur once and tell where a cut
  // began.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i);
  WriteFolderFile("peertmpl.gif", EncodeGifImage(16, 8, palette, pixels));
  WriteFolderFile("peersurf.gif", EncodeGifImage(16, 8, palette, pixels));
  gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}};
  CockpitManager::fallbackFile = false;
}

void CockpitFileFixture::TearDown() {
  CockpitManager::sharedTemplate.reset();
  ResExit();
  gCockpitTypes.clear();
}

void CockpitFileFixture::WriteFolderFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  WriteFile(root_ / (std::string(kFolder) + name), std::string(bytes.begin(), bytes.end()));
}

void CockpitFileFixture::WriteCockpit(const std::vector<CockpitRecord>& records, int version) {
  WriteCockpitBytes(EncodeCockpitFile(records, version));
}

void CockpitFileFixture::Mount() {
  // Drops the tree of an earlier mount, since a test may mount several times.
  ResExit();
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(root_.Path().c_str(), false), 1);
  ASSERT_EQ(ResAddPath((root_ / "art").c_str(), true), 1);
  ResSetDirectory(root_.Path().c_str());
}

std::unique_ptr<CockpitManager> CockpitFileFixture::Load(int is2D) {
  return std::make_unique<CockpitManager>(nullptr, 0, is2D, 1.0f, 0, 0);
}

CPManagerRecord CockpitFileFixture::Manager(int surfaces, int panels, int objects, int sounds) {
  CPManagerRecord m;
  m.surfaces = surfaces, m.panels = panels, m.objects = objects, m.sounds = sounds;
  m.edgeWidth = 20;
  m.templateWidth = 16, m.templateHeight = 8;
  m.templateFile = "peertmpl.gif";
  return m;
}

CPPanelRecord CockpitFileFixture::Panel(int id) {
  CPPanelRecord p;
  p.idNum = id;
  return p;
}
