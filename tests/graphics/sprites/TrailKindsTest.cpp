// trail.dat: which lines are kinds (a table of lines, each read alone), a whole file read by the
// library and by an independent Python reader field by field, the campaign side's load from the
// object folder, the sample's file, and the log line that names a file with bad lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "graphics/sprites/TrailKinds.h"

namespace {

const std::string kGood = "3 1 0.9 0.0002 1 2.5 20 0.004 0.00025 0.8 0.7 0.6 0.9 0 0 0 7 SmokeTrailTexture";

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Padded(const std::string& line, size_t length) {
  std::string out = line;
  out.resize(length, ' ');
  return out;
}

TEST(TrailKinds, WhichLinesAreKinds) {
  struct Row {
    const char* what;
    std::string line;
    bool kind;
    int texture;
  };
  const Row rows[] = {
      {"a kind", kGood + "\n", true, 2},
      {"a kind with CR LF", kGood + "\r\n", true, 2},
      {"a number-sign comment", "#" + kGood + "\n", false, 0},
      {"a semicolon comment", ";" + kGood + "\n", false, 0},
      {"an empty line", "\n", false, 0},
      {"17 items", "3 1 0.9 0.0002 1 2.5 20 0.004 0.00025 0.8 0.7 0.6 0.9 0 0 0 7\n", false, 0},
      {"a word among the numbers", "3 1 0.9 x 1 2.5 20 0.004 0.00025 0.8 0.7 0.6 0.9 0 0 0 7 SmokeTrailTexture\n",
       false, 0},
      {"an unknown texture name", "3 1 0.9 0.0002 1 2.5 20 0.004 0.00025 0.8 0.7 0.6 0.9 0 0 0 7 Nothing\n", true, -1},
      {"a name too long to match", std::string("3 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 7 SmokeTrailTexture") +
                                       std::string(80, 'x') + "\n", true, -1},
      {"259 characters", Padded(kGood, 259) + "\n", true, 2},
      {"260 characters", Padded(kGood, 260) + "\n", false, 0},
  };
  for (const Row& row : rows) {
    TrailKind k;
    EXPECT_EQ(ParseTrailKind(row.line.c_str(), &k), row.kind) << row.what;
    if (row.kind) { EXPECT_EQ(k.texture, row.texture) << row.what; }
  }
  TrailKind k;
  ASSERT_TRUE(ParseTrailKind(kGood.c_str(), &k));
  const float expected[kTrailFloatCount] = {1, 0.9f, 0.0002f, 1, 2.5f, 20, 0.004f, 0.00025f, 0.8f, 0.7f, 0.6f, 0.9f,
                                            0, 0, 0};
  for (int i = 0; i < kTrailFloatCount; ++i) EXPECT_FLOAT_EQ(k.Floats()[i], expected[i]) << "column " << i + 2;
  EXPECT_EQ(k.flareTexture, 7);
}

// A file of every kind of line, a long line whose tail would read as a kind of its own, and
// every texture name.
std::string MixedFile() {
  std::string text = "# trail kinds\n\n; a comment\n";
  for (int n = 0; n < kTrailTextureCount; ++n) {
    TrailKind k;
    k.lightMode = static_cast<float>(n % 2);
    k.startRadius = 1.5f + static_cast<float>(n);
    k.alphaFade = 0.00037f * static_cast<float>(n + 1);
    k.baseColor[1] = 0.125f * static_cast<float>(n);
    k.flareTexture = n + 1;
    k.texture = n;
    text += FormatTrailKind(n, k);
  }
  text += "6 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";  // short
  text += Padded("7 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 TrailTexture1", 270) + kGood + "\n";  // 300 and more
  text += "8 0.5 1e-3 2.5e-4 3 4 5 6 7 0.1 0.2 0.3 0.4 0.5 0.6 0.7 12 Unknown\n";
  return text;
}

TEST(TrailKinds, AFileReadsAsAnIndependentReaderReadsIt) {
  const TempFolder folder;
  const std::string path = folder / "trail.dat";
  WriteText(path, MixedFile());
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  const LogCapture log("graphics");
  ReadTrailKinds(file, path.c_str());
  std::fclose(file);
  EXPECT_EQ(log.Count(path + ": 2 lines are not trail kinds"), 1) << log.Text();
  EXPECT_EQ(log.Count("has no line end"), 0) << log.Text();

  std::istringstream reference(testsupport::RunTool("python3 '" TRAIL_REFERENCE_SCRIPT "' '" + path + "'"));
  std::string line;
  int n = 0;
  while (std::getline(reference, line)) {
    const TrailKind* k = GetTrailKind(n);
    ASSERT_NE(k, nullptr) << "the reference reads more kinds: " << line;
    std::istringstream fields(line);
    for (int i = 0; i < kTrailFloatCount; ++i) {
      double value = 0;
      fields >> value;
      EXPECT_FLOAT_EQ(k->Floats()[i], static_cast<float>(value)) << "kind " << n << " column " << i + 2;
    }
    int flare = 0, texture = 0;
    fields >> flare >> texture;
    EXPECT_EQ(k->flareTexture, flare) << "kind " << n;
    EXPECT_EQ(k->texture, texture) << "kind " << n;
    ++n;
  }
  EXPECT_EQ(n, 7);
  EXPECT_EQ(TrailKindCount(), n);
  EXPECT_EQ(GetTrailKind(n), nullptr);
  EXPECT_EQ(GetTrailKind(-1), nullptr);
}

TEST(TrailKinds, LoadedFromTheObjectFolderOrNotAtAll) {
  const TempFolder folder;
  const std::string savedObject = gFolders.object;
  gFolders.object = folder.Path();
  WriteText(folder / "trail.dat", "# two kinds\n" + kGood + "\n" + kGood + "\n");
  LoadTrailKinds();
  EXPECT_EQ(TrailKindCount(), 2);
  {
    const LogCapture log("graphics");
    WriteText(folder / "trail.dat", kGood + "\n" + kGood.substr(0, 60));  // cut inside its last line
    LoadTrailKinds();
    EXPECT_EQ(log.Count("trail.dat: its last line (line 2) has no line end"), 1) << log.Text();
    WriteText(folder / "trail.dat", "");
    LoadTrailKinds();
    EXPECT_EQ(log.Count("trail.dat holds no trail kinds"), 1) << log.Text();
  }
  std::remove((folder / "trail.dat").c_str());
  {
    const LogCapture log("graphics");
    LoadTrailKinds();
    EXPECT_EQ(TrailKindCount(), 0);
    EXPECT_EQ(log.Count("No trail.dat"), 1) << log.Text();
  }
  gFolders.object = savedObject;
}

// Every kind number the program starts a trail with stands in the sample with a look that fits
// its use: how wide it may grow, how long a point lives (start alpha over the fade, ms), whether
// it glows (light mode) and its texture.
TEST(TrailKinds, TheSampleHoldsEveryKindTheProgramStartsWithAFittingLook) {
  const std::string savedObject = gFolders.object;
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
  LoadTrailKinds();
  gFolders.object = savedObject;
  ASSERT_EQ(TrailKindCount(), 20);
  struct Row {
    int kind;
    const char* use;
    float widest;                 // most the half width may reach, ft
    float shortest, longest;      // a point's life, ms
    bool glows;
    int texture;                  // 4 and 5 are the plain white ones, 2 the grey smoke, 1 the flame
  };
  const Row rows[] = {
      {0, "contrail", 20, 10000, 30000, false, 4},
      {1, "the sample fighter's engine smoke", 12, 1000, 6000, false, 2},
      {2, "missile and flare smoke", 12, 4000, 15000, false, 4},
      {5, "damage smoke", 30, 2000, 8000, false, 2},
      {6, "a fire's trail under load", 15, 300, 3000, true, 1},
      {8, "a smoking fragment", 10, 1000, 5000, false, 2},
      {9, "a distant missile", 12, 4000, 15000, false, 4},
      {11, "a remote shooter's gun smoke", 10, 500, 3000, false, 3},
      {12, "the recording's left wing trail", 1, 20000, 60000, false, -1},
      {13, "the recording's right wing trail", 1, 20000, 60000, false, -1},
      {14, "a rocket", 8, 1000, 6000, false, 2},
      {15, "a fragment's thin smoke", 12, 1000, 5000, false, 2},
      {16, "a blinking missile exhaust", 4, 300, 3000, true, 0},
      {17, "a burning fragment", 8, 300, 3000, true, 1},
      {18, "a fragment's thick smoke", 20, 1000, 5000, false, 2},
      {19, "a wing-tip vortex", 2, 300, 2000, false, 5},
  };
  for (const Row& row : rows) {
    const TrailKind* k = GetTrailKind(row.kind);
    ASSERT_NE(k, nullptr) << row.use;
    EXPECT_LE(k->startRadius, k->maxRadius) << row.use;
    EXPECT_LE(k->maxRadius, row.widest) << row.use;
    ASSERT_GT(k->alphaFade, 0.0f) << row.use;
    const float life = k->startAlpha / k->alphaFade;
    EXPECT_GE(life, row.shortest) << row.use;
    EXPECT_LE(life, row.longest) << row.use;
    EXPECT_EQ(k->lightMode != 0.0f, row.glows) << row.use;
    EXPECT_EQ(k->texture, row.texture) << row.use;
  }
  // The recording viewer tells its wings apart: red on the left, green on the right.
  EXPECT_GT(GetTrailKind(12)->baseColor[0], 2 * GetTrailKind(12)->baseColor[1]);
  EXPECT_GT(GetTrailKind(13)->baseColor[1], 2 * GetTrailKind(13)->baseColor[0]);
}

}  // namespace
