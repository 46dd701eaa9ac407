/*
 * Supports tests of the radar's display page in two ways, by recording what is drawn and by
 * comparing rendered pictures. The fixture places an owner aircraft with a radar in the simulated
 * world and fills that world with air tracks and ground objects. PageRecorder keeps lines,
 * triangles and text as a list in normalised coordinates, while PageImage draws into a real OpenGL
 * buffer between Begin and End and then compares it with a stored picture. Fixture and picture
 * both work on global state, so their teardown order matters.
 */
#include "FcrPageTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "ExternalTool.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

// Gives a ground object a chosen radius and follows its position. The object is borrowed, so the
// drawable must be detached before either goes away.
class RoundDrawable : public InertSimDrawable {
 public:
  RoundDrawable(const VuEntity* o, float r) : object_(o), radius_(r) {}
  float Radius() const override { return radius_; }
  double X() const override { return object_->XPos(); }
  double Y() const override { return object_->YPos(); }
  float BoxHeight() const override { return 10.0f; }

 private:
  const VuEntity* object_;
  float radius_;
};

}  // namespace

void FcrPageTest::SetUp() {
  RadarTest::SetUp();
  // Remembered here because MakeRadar changes the global setting; TearDown puts it back.
  realistic_ = IsRealisticAvionics();
  gSimElapsedMs = 100000;
  vuxRealTime = 0;
  owner_ = new PagePlatform(TypeOf(fighter));
  owner_->SetPosition(0.0, 0.0, -10000.0);
  EXPECT_EQ(vuDatabase->SilentInsert(owner_), 1);
  SimDriver.SetPlayerEntity(owner_);
}

void FcrPageTest::TearDown() {
  // The radar was built on the owner, so it goes first, while the base fixture's world still
  // exists.
  radar_.reset();
  SimDriver.SetPlayerEntity(nullptr);
  owner_->targetList = nullptr;
  // The objects hold raw pointers to the drawables, so they let go of them before drawables_ is
  // cleared.
  for (auto* object : grounds_) object->SetDrawable(nullptr);
  drawables_.clear();
  SetRealisticAvionics(realistic_);
  vuxRealTime = 0;
  RadarTest::TearDown();
}

void FcrPageTest::MakeRadar(int mode, bool realistic) {
  // The setting is in place before the radar is constructed, so both construction and mode change
  // see it.
  SetRealisticAvionics(realistic);
  radar_ = std::make_unique<FireControlRadarClass>(1, owner_);
  radar_->SetModeInternal(mode);
  radar_->SetEmitting(1);
  radar_->isEmitting = 1;
  radar_->SetSOI(true);
}

SimTargetEntry* FcrPageTest::AirTrack(float range, float az, int state, float yaw, float speed) {
  // Range and azimuth become a position around the origin, straight above which the owner sits.
  // The target flies 5000 ft higher than the owner, since z points down.
  RadarTarget* target = NewTarget(range * std::cos(az), range * std::sin(az), -15000.0);
  target->SetYPR(yaw, 0.0f, 0.0f);
  target->speed = speed;
  SimTargetEntry* entry = EntryOn(target);
  SimTargetLocalData& ld = *entry->LocalData();
  ld.range = range;
  ld.az = az;
  ld.rdrHasData = 1;
  ld.rangeDot = -800.0f;
  ld.aspect = 0.5f;
  ld.azFrom = 0.2f;
  // Each further slot lies 1500 ft farther out and 0.02 rad to one side, which makes a visible
  // trail: at a range of 60000, slot 2 holds 63000.
  for (int t = 0; t < SimTargetLocalData::kHistorySlots; ++t) {
    ld.rdrSy[t] = state;
    ld.rdrX[t] = az - 0.02f * static_cast<float>(t);
    ld.rdrY[t] = range + 1500.0f * static_cast<float>(t);
    ld.rdrHd[t] = 0.0f;
  }
  list_.push_back(entry);
  // The whole list is linked again after each addition, so the owner's target list also holds the
  // earlier tracks.
  MakeList(list_);
  owner_->targetList = list_.front();
  return entry;
}

void FcrPageTest::Lock(SimTargetEntry* entry) { radar_->SetSensorTarget(entry); }

GroundThing* FcrPageTest::Ground(double x, double y, float speed, bool feature, float radius) {
  auto* object = new GroundThing(TypeOf(fighter));
  object->SetPosition(x, y, 0.0);
  object->speed = speed;
  object->SetFlagNoDirty(SimFlag::onGround);
  EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
  object->Wake();
  drawables_.push_back(std::make_unique<RoundDrawable>(object, radius));
  object->SetDrawable(drawables_.back().get());
  grounds_.push_back(object);
  if (feature) {
    SimDriver.AddFeature(object);
  } else {
    SimDriver.AddMover(object);
  }
  return object;
}

// --- The recorder ---

PageRecorder::PageRecorder() {
  xRes = yRes = 256;
  Setup();
}

namespace {
// These turn pixels of the 256-pixel page into -1 to 1: x 0 gives -1, 128 gives 0 and 256 gives 1.
// Ny is flipped, so the top row is 1. The 128 is half the size set in the recorder's constructor
// and must change with it.
float Nx(float px) { return px / 128.0f - 1.0f; }
float Ny(float py) { return 1.0f - py / 128.0f; }
}  // namespace

void PageRecorder::PixelLine(float px0, float py0, float px1, float py1, float, float) {
  prims.push_back({'L', Nx(px0), Ny(py0), Nx(px1), Ny(py1), 0.0f, 0.0f, colour_, {}});
}

void PageRecorder::PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float, float,
                                 float) {
  prims.push_back({'T', Nx(px0), Ny(py0), Nx(px1), Ny(py1), Nx(px2), Ny(py2), colour_, {}});
}

void PageRecorder::ScreenText(float px, float py, const char* text, int) {
  // A null text is stored as an empty one, because a std::string cannot be built from a null
  // pointer.
  prims.push_back({'S', Nx(px), Ny(py), 0.0f, 0.0f, 0.0f, 0.0f, colour_, text != nullptr ? text : ""});
}

bool PageRecorder::HasText(const std::string& text) const {
  for (const Prim& p : prims) {
    if (p.kind == 'S' && p.text == text) return true;
  }
  return false;
}

// --- The picture ---

PageImage::PageImage() {
  platform::SetMainThread();
  // The device manager is global and may have been set up by an earlier picture.
  if (!TheDeviceManager.IsSetUp()) TheDeviceManager.Setup();
  EXPECT_TRUE(TheDeviceManager.IsSetUp()) << "no OpenGL 3.3 device";
  platform::WindowOptions options;
  options.x = 0;
  options.y = 0;
  options.clientWidth = 640;
  options.clientHeight = 480;
  window_ = platform::Window::Create(options, nullptr);
  device_ = std::make_unique<DisplayDevice>();
  device_->Setup(0, 0, 640, 480, 16, false, false, window_.get(), true);
  const std::string data = CALIX_SAMPLE_DATA;
  // Closes the resource manager before it is opened again, so the search paths added below do not
  // join older ones.
  ResExit();
  ResInit(nullptr);
  EXPECT_EQ(ResCreatePath(data.c_str(), false), 1);
  EXPECT_EQ(ResAddPath((data + "/Art").c_str(), true), 1);
  ResSetDirectory(data.c_str());
  Texture::SetupForDevice(device_->Context(), "textures");
  buffer_ = std::make_unique<ImageBuffer>();
  ImageBuffer::SetupRecord record;
  record.device = device_.get();
  record.width = kSize;
  record.height = kSize;
  record.kind = ImageBuffer::kSystemRender;
  record.format = &platform::video::kFormatX888;
  record.drawIntoBack = true;
  EXPECT_TRUE(buffer_->Setup(record));
  renderer_ = std::make_unique<Render2D>();
  renderer_->Setup(buffer_.get());
  LoadDefaultFonts();
  Display2D::SetFont(1);
}

PageImage::~PageImage() {
  // Taken down from the user to the used: the renderer before its buffer, and the textures before
  // the device whose context they were set up with.
  renderer_->Cleanup();
  renderer_.reset();
  ReleaseFonts();
  gFontTable.fontCount = 0;
  gFontTable.currentFont = 0;
  buffer_.reset();
  Texture::CleanupForDevice();
  ResExit();
  device_->Cleanup();
}

void PageImage::Begin() {
  renderer_->StartFrame();
  renderer_->SetBackground(0xFF000000u);
  renderer_->ClearFrame(1);
  renderer_->SetColor(0xFF00FF00u);
}

void PageImage::End() { renderer_->FinishFrame(); }

// Writes the buffer as a PPM file and counts the pixels that differ from the stored PNG. It
// returns that count, or -1 if the buffer cannot be locked.
int PageImage::Compare(const std::string& name, int tolerance) {
  std::vector<uint8_t> ppm;
  const std::string header = "P6\n" + std::to_string(kSize) + " " + std::to_string(kSize) + "\n255\n";
  ppm.assign(header.begin(), header.end());
  const uint8_t* memory = buffer_->Lock();
  EXPECT_NE(memory, nullptr);
  if (memory == nullptr) return -1;
  const uint32_t bytes = buffer_->BackDesc().format.BytesPerPixel();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint32_t p = 0;
      // Rows are stepped by the pitch, which may be larger than the visible width. The pixel
      // starts at zero because fewer than four bytes may be copied into it.
      std::memcpy(&p, memory + y * buffer_->Pitch() + x * static_cast<int>(bytes), bytes);
      // Red, green and blue are taken from the top down: 0xFF00FF00 gives 0, 255, 0.
      ppm.push_back(static_cast<uint8_t>(p >> 16));
      ppm.push_back(static_cast<uint8_t>(p >> 8));
      ppm.push_back(static_cast<uint8_t>(p));
    }
  }
  buffer_->Unlock();
  const std::string ours = testing::TempDir() + name + ".ppm";
  // The temporary stream is destroyed at the end of this statement, so the file is complete before
  // a tool reads it.
  std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(ppm.data()), static_cast<std::streamsize>(ppm.size()));
  const std::string golden = std::string(FCR_GOLDEN_FOLDER) + "/" + name + ".png";
  // When this variable is set, the picture just drawn becomes the stored one and nothing is
  // compared.
  if (const char* out = std::getenv("CALIX_FCR_GOLDEN_OUT"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
    return 0;
  }
  // The compare tool prints its count on the error stream and exits with an error when pictures
  // differ, hence the redirection and the final true. Colour differences within 4% are not
  // counted.
  const std::string differing =
      testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 4% '" + ours + "' '" + golden + "' null: 2>&1; true");
  const int count = std::atoi(differing.c_str());
  EXPECT_LE(count, tolerance) << name << ": " << differing << " (ours: " << ours << ")";
  return count;
}

}  // namespace simtest
