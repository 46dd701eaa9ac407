// Reading the cockpit data file: one handler per record kind, the template image, the surfaces
// cut from the surface bitmap, and the links made once every record is read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ImageBuffer.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPHSI.h"
#include "sim/cockpit/instruments/CPDED.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPIndicator.h"
#include "sim/cockpit/instruments/CPLight.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/instruments/CPLogDial.h"
#include "sim/cockpit/instruments/CPSABox.h"
#include "sim/cockpit/instruments/CPViewChevron.h"
#include "sim/cockpit/instruments/CPViewCue.h"
#include "sim/cockpit/instruments/CPKneeView.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecordReader.h"

namespace {

// Tally slots: surfaces, panels, the fourth kind, objects, buttons, button views.
enum Tally { kSurfaces, kPanels, kFourth, kObjects, kButtons, kButtonViews };

constexpr int kIcpMasterButton = 1013, kIcpCommButton = 1011;

// The common object values a record of each kind carries.
struct ObjectValues {
  // The ValuesOf overloads fill these members by position. Six of them are plain ints, so a change
  // of order here would still compile and quietly swap values unless each overload changes with
  // it.
  int idNum = 0, cycleBits = 0, callbackSlot = 0, persistence = 0, transparency = 0, backgroundId = 0;
  CockpitRect dest, backgroundSource, backgroundDest;
};
// A light has no background here: the last 0 is backgroundId and the two empty braces are its
// source and destination rectangles.
ObjectValues ValuesOf(const CPLightRecord& r) {
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, r.transparency, 0, r.dest, {}, {}};
}
ObjectValues ValuesOf(const CPDialRecord& r) {
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, 0, r.backgroundId, r.dest, r.backgroundSource,
          r.backgroundDest};
}
// The record has a list of rectangles but the common values hold one, so the first stands for the
// object. An empty list leaves the default rectangle. The full list still reaches the instrument
// through the record itself.
ObjectValues ValuesOf(const CPDigitsRecord& r) {
  CockpitRect dest;
  if (!r.dests.empty()) dest = r.dests.front();
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, 0, 0, dest, {}, {}};
}
ObjectValues ValuesOf(const CPHsiRecord& r) {
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, r.transparency, r.backgroundId, r.dest,
          r.backgroundSource, r.backgroundDest};
}
ObjectValues ValuesOf(const CPLogDialRecord& r) {
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, r.transparency, r.backgroundId, r.dest,
          r.backgroundSource, r.backgroundDest};
}
ObjectValues ValuesOf(const CPIndicatorRecord& r) {
  CockpitRect dest;
  if (!r.dests.empty()) dest = r.dests.front();
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, 0, 0, dest, {}, {}};
}
// The three zeros are persistence, transparency and backgroundId, in that order.
ObjectValues ValuesOf(const CPDedRecord& r) { return {r.idNum, r.cycleBits, r.callbackSlot, 0, 0, 0, r.dest, {}, {}}; }
ObjectValues ValuesOf(const CPAdiRecord& r) {
  return {r.idNum, r.cycleBits, r.callbackSlot, r.persistence, r.transparency, r.backgroundId, r.dest,
          r.backgroundSource, r.backgroundDest};
}
// View chevrons and cues carry no rectangle: callback slot 8, every frame.
ObjectValues ValuesOf(const CPViewMarkRecord& r) {
  // 0xFFFF has every bit that Exec steps through, hence every frame. The members go top, bottom,
  // left, right, so both far edges lie one before the near ones.
  return {r.idNum, 0xFFFF, 8, 0, 0, 0, CockpitRect{0, -1, 0, -1}, {}, {}};
}
ObjectValues ValuesOf(const CPSABoxRecord& r) { return {r.idNum, r.cycleBits, r.callbackSlot, 0, 0, 0, r.dest, {}, {}}; }

// The instrument object of a record; the kinds whose classes come later stay plain objects.
template <class R>
std::unique_ptr<CPObject> MakeObject(const CPObjectInit& init, const R& r, int kind, bool through3D) {
  namespace K = CockpitRecordKind;
  (void)kind, (void)through3D;
  // The record type alone picks the class at compile time, and each instantiation keeps just its
  // own branch. A new record type needs a line here, or it falls through to the plain CPObject at
  // the end.
  if constexpr (std::is_same_v<R, CPLightRecord>) return std::make_unique<CPLight>(init, r, through3D);
  if constexpr (std::is_same_v<R, CPDialRecord>) return std::make_unique<CPDial>(init, r);
  if constexpr (std::is_same_v<R, CPDigitsRecord>) return std::make_unique<CPDigits>(init, r);
  if constexpr (std::is_same_v<R, CPLogDialRecord>) return std::make_unique<CPLogDial>(init, r);
  if constexpr (std::is_same_v<R, CPIndicatorRecord>) return std::make_unique<CPIndicator>(init, r);
  if constexpr (std::is_same_v<R, CPDedRecord>) return std::make_unique<CPDED>(init, r);
  if constexpr (std::is_same_v<R, CPAdiRecord>) return std::make_unique<CPAdi>(init, r);
  if constexpr (std::is_same_v<R, CPHsiRecord>) return std::make_unique<CPHSI>(init, r);
  if constexpr (std::is_same_v<R, CPSABoxRecord>) return std::make_unique<CPSABox>(init, r);
  if constexpr (std::is_same_v<R, CPViewMarkRecord>) {
    // Chevrons and cues share one record type, so only here does the kind number decide the class.
    if (kind == K::chevron) return std::make_unique<CPViewChevron>(init, r);
    return std::make_unique<CPViewCue>(init, r);
  }
  return std::make_unique<CPObject>(init);
}

// Kinds that need the manager record's template image and sound map before them.
bool NeedsManager(int kind) {
  // The test lists the kinds that may come early, so an unknown kind counts as needing the manager
  // record and is reported as out of order when it comes first.
  return kind != CockpitRecordKind::manager && kind != CockpitRecordKind::bitmap && kind != CockpitRecordKind::font &&
         kind != CockpitRecordKind::panel && kind != CockpitRecordKind::button &&
         kind != CockpitRecordKind::buttonView;
}

// Reads an 8-bit image of the cockpit folder; false when it cannot be read.
bool ReadIndexedImage(const std::string& path, ImageFile& image) {
  image.SetType(ImageFileTypeFromName(path.c_str()));
  // The success values differ: Open and ReadAll give 1, Decode gives 0. The && chain keeps the
  // order, so a file that failed to open is never decoded.
  return image.Open(path.c_str()) == 1 && image.ReadAll() == 1 && image.Decode() == 0 && image.BytesPerPixel() == 1;
}

}  // namespace

// Gives 1 when the pixels were copied, 0 for a rectangle that is empty or leaves the image, and -1
// for a null buffer. The right and bottom edges are exclusive, and dest must hold width times
// height of the rectangle.
int CockpitManager::ImageCopy(const uint8_t* source, uint8_t* dest, int width, int height, const CockpitRect& r) {
  if (source == nullptr || dest == nullptr) {
    LogPrint(LogCat::cockpit, LogLevel::warn,
             "CockpitManager::ImageCopy() no source buffer passed in w:%d h:%d RECT t:%d b:%d l:%d r:%d", width, height,
             r.top, r.bottom, r.left, r.right);
    return -1;
  }
  if (r.top < 0 || r.left < 0 || r.right > width || r.bottom > height || r.right <= r.left || r.bottom <= r.top) {
    return 0;
  }
  const size_t rowBytes = static_cast<size_t>(r.right - r.left);
  for (int row = r.top; row < r.bottom; ++row) {
    // The rows land in dest without gaps. With width 100, top 2, bottom 4, left 10 and right 14,
    // four bytes from offset 210 go to dest 0 and four from offset 310 go to dest 4.
    std::memcpy(dest, source + static_cast<size_t>(row) * width + r.left, rowBytes);
    dest += rowBytes;
  }
  return 1;
}

void CockpitManager::ReadBinaryFile(CockpitRecordReader& reader, int version) {
  while (reader.NextRecord() != -1) ReadRecord(reader, version);
  // NextRecord gives -1 both at a proper end and at a record cut short, so only this test tells
  // the two apart.
  if (reader.Truncated()) BadRecord(reader, "the file ends inside a record");
}

void CockpitManager::BadRecord(const CockpitRecordReader& reader, const char* why) const {
  LogDataFileProblem(LogCat::cockpit, true, "Bad record of kind %d at offset %zu in %s: %s", reader.Kind(),
                     reader.RecordOffset(), (folder_ + fileName_).c_str(), why);
}

// Turns one record into an instrument: the record is read, its common values are gathered by
// ValuesOf, Init adds what the manager supplies, and MakeObject picks the class. A record that
// fails to read adds no object and is not tallied.
template <class R>
void CockpitManager::ReadObject(CockpitRecordReader& reader) {
  R record;
  if (!reader.Read(record)) return BadRecord(reader, "a field reaches past the record's end");
  // An ADI record may carry the size of the surface bitmap, as a bitmap record would.
  if constexpr (std::is_same_v<R, CPAdiRecord>) {
    if (record.flagC != 0) surfaceWidth_ = record.bitmapWidth, surfaceHeight_ = record.bitmapHeight;
  }
  const ObjectValues v = ValuesOf(record);
  // Init leaves the three background members alone, so they are filled in below, before the object
  // is made from init.
  CPObjectInit init = Init(v.idNum, v.cycleBits, v.callbackSlot, v.persistence, v.transparency, v.dest);
  init.backgroundId = v.backgroundId;
  init.backgroundSource = v.backgroundSource;
  init.backgroundDest = v.backgroundDest;
  AddObject(MakeObject(init, record, reader.Kind(), through3D_));
}

void CockpitManager::ReadKneeView(CockpitRecordReader& reader) {
  CPKneeViewRecord record;
  if (!reader.Read(record)) return BadRecord(reader, "a field reaches past the record's end");
  const CPObjectInit init = Init(record.idNum, record.cycleBits, 0, 0, 0, record.dest);
  // The knee view gets a function instead of the renderer pointer, so it sees the value renderer_
  // has when it asks, not the one it has during reading. The function holds this, so it must not
  // be called once the manager is gone.
  objects_.push_back(std::make_unique<CPKneeView>(init, kneeBoard_.get(), [this] { return renderer_; }));
  ++tallies_[kObjects];
}

CPObjectInit CockpitManager::Init(int idNum, int cycleBits, int callbackSlot, int persistence, int transparency,
                                  const CockpitRect& dest) const {
  CPObjectInit init;
  init.idNum = idNum, init.cycleBits = cycleBits, init.callbackSlot = callbackSlot;
  init.persistence = persistence, init.transparencyType = transparency, init.destRect = dest;
  init.panelImage = display_;
  // The objects get a plain pointer that sharedTemplate owns. It is null when the template or its
  // image could not be made, and it is taken once, so the template has to be loaded before the
  // objects are made.
  init.templateImage = sharedTemplate != nullptr ? sharedTemplate->image.get() : nullptr;
  // Init is const, yet the objects need a manager they can change, hence the casts.
  init.manager = const_cast<CockpitManager*>(this);
  init.host = const_cast<CockpitManager*>(this);
  init.scale = scale_, init.xOffset = xOffset_, init.yOffset = yOffset_;
  return init;
}

void CockpitManager::AddObject(std::unique_ptr<CPObject> object) {
  // Once one CPDED has been added the flag stays true. The test has to come before the move, which
  // leaves object empty.
  hasDataEntryDisplay_ = hasDataEntryDisplay_ || dynamic_cast<const CPDED*>(object.get()) != nullptr;
  objects_.push_back(std::move(object));
  ++tallies_[kObjects];
}

// Handles the record that NextRecord has just selected. A bad record is reported and left out, and
// reading goes on with the next one.
void CockpitManager::ReadRecord(CockpitRecordReader& reader, int version) {
  namespace K = CockpitRecordKind;
  const int kind = reader.Kind();
  if (!managerRead_ && NeedsManager(kind)) return reader.SkipBody(), BadRecord(reader, "it comes before the manager record");
  switch (kind) {
    case K::manager: {
      CPManagerRecord r;
      return reader.Read(r) ? ParseManager(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::surface: {
      CPSurfaceRecord r;
      return reader.Read(r) ? ParseSurface(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::sound: {
      CPSoundRecord r;
      return reader.Read(r) ? ParseSound(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::bitmap: {
      CPBitmapRecord r;
      return reader.Read(r) ? ParseBitmap(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::panel: {
      CPPanelRecord r;
      return reader.Read(r, version) ? ParsePanel(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::font: {
      CPFontRecord r;
      return reader.Read(r) ? ParseFont(r) : BadRecord(reader, "a field reaches past the record's end");
    }
    case K::button: {
      CPButtonRecord record;
      if (!reader.Read(record)) return BadRecord(reader, "a field reaches past the record's end");
      // A delay of 0 in the file means the default of 2.
      if (record.delay == 0) record.delay = 2;
      // Only the record is kept for now; the tally counts it here, although the button itself is
      // made in ResolveReferences.
      buttonRecords_.push_back(record);
      ++tallies_[kButtons];
      return;
    }
    case K::buttonView: {
      CPButtonViewRecord record;
      if (!reader.Read(record)) return BadRecord(reader, "a field reaches past the record's end");
      // A button view gets no cycle bits and the callback slot -1. It goes to buttonViews_, not to
      // objects_, and has its own tally.
      const CPObjectInit init = Init(record.idNum, 0, -1, record.persistence, record.transparency, record.dest);
      buttonViews_.push_back(std::make_unique<CPButtonView>(init, record));
      ++tallies_[kButtonViews];
      return;
    }
    case K::light: return ReadObject<CPLightRecord>(reader);
    case K::dial: return ReadObject<CPDialRecord>(reader);
    case K::digits: return ReadObject<CPDigitsRecord>(reader);
    case K::hsi: return ReadObject<CPHsiRecord>(reader);
    case K::logDial: return ReadObject<CPLogDialRecord>(reader);
    case K::indicator: return ReadObject<CPIndicatorRecord>(reader);
    case K::kneeView: return ReadKneeView(reader);
    case K::ded: return ReadObject<CPDedRecord>(reader);
    case K::adi: return ReadObject<CPAdiRecord>(reader);
    case K::chevron:
    case K::cue: return ReadObject<CPViewMarkRecord>(reader);
    case K::saBox: return ReadObject<CPSABoxRecord>(reader);
    // An unknown kind is logged and its body skipped, which works because each record carries its
    // own length.
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "Bad binary state %d", kind);
      LogError(text, __LINE__, "cpmanager", kBuildDate);
      reader.SkipBody();
    }
  }
}

void CockpitManager::ParseManager(const CPManagerRecord& r) {
  // A second manager record is reported but still applied, so its counts, fonts and viewports
  // replace the earlier ones. The template already loaded stays.
  if (managerRead_) LogPrint(LogCat::cockpit, LogLevel::warn, "%s: a second manager record", fileName_.c_str());
  managerRead_ = true;
  declared_[kSurfaces] = r.surfaces, declared_[kPanels] = r.panels, declared_[kFourth] = r.fourth;
  declared_[kObjects] = r.objects, declared_[kButtons] = r.buttons, declared_[kButtonViews] = r.buttonViews;
  // A negative count becomes 0, and ParseSound then drops every sound record.
  declaredSounds_ = std::max(0, r.sounds);
  edgeWidth_ = r.edgeWidth;
  // File order: HUD, DED, MFD, pop-up, SA box, kneeboard, general, label, warning, MFD-off,
  // further, bullseye range.
  constexpr int kStoredOfFileOrder[12] = {kHud, kDed, kMfd, kPopUp, kSABox, kKnee, kGeneral, kLabel, kWarn, kMfdOff,
                                          kFurther, kBERange};
  // The file's order differs from the order of the slots: r.fonts[0] goes to kHud and r.fonts[3]
  // to kPopUp. The table has to keep step with the list above.
  for (int i = 0; i < 12; ++i) fonts_[kStoredOfFileOrder[i]] = r.fonts[i];
  // The file's viewports 0 and 1 go to slots 2 and 3, and its viewports 2 and 3 go to slots 0 and
  // 1.
  constexpr int kViewportOfFileOrder[4] = {2, 3, 0, 1};
  for (int f = 0; f < 4; ++f) {
    // An all-zero viewport means none was given, and its slot is left as it was.
    if (r.viewports[f].IsZero()) continue;
    viewports_[kViewportOfFileOrder[f]] = std::make_unique<CockpitViewport>(
        ConvertViewport(r.viewports[f], screenWidth_, screenHeight_, scale_, xOffset_, yOffset_));
  }
  // Both sizes must be set before LoadTemplateBitmap, which checks the image against them.
  templateWidth_ = r.templateWidth, templateHeight_ = r.templateHeight;
  templateName_ = r.templateFile;
  LoadTemplateBitmap(r.templateFile);
  airframeId_ = r.airframeId, airframeTeamId_ = r.airframeTeamId;
}

void CockpitManager::LoadTemplateBitmap(const std::string& name) {
  // The template is loaded once and then shared. It is stored below even when the read failed,
  // with empty pixels and no image, so a later call does not try the file again.
  if (sharedTemplate != nullptr) return;
  auto shared = std::make_unique<CockpitTemplate>();
  shared->width = templateWidth_, shared->height = templateHeight_;
  const std::string path = folder_ + name;
  ImageFile file;
  if (!ReadIndexedImage(path, file)) {
    LogError(("Failed to read bitmap " + path).c_str(), __LINE__, "cpmanager", kBuildDate);
  } else if (file.Width() != templateWidth_ || file.Height() != templateHeight_) {
    LogDataFileProblem(LogCat::cockpit, true, "%s: the template is %d x %d, the cockpit file says %d x %d", path.c_str(),
                       file.Width(), file.Height(), templateWidth_, templateHeight_);
  } else {
    shared->pixels = file.TakePixels();
    shared->palette = file.TakePalette();
    // Readers of the palette can count on exactly 256 entries: a shorter one is filled up with
    // zeros and a longer one is cut.
    shared->palette.resize(256, 0);
  }
  // The image is made only for a template that was read: its size is then the checked one.
  if (display_ != nullptr && display_->Device() != nullptr && !shared->pixels.empty()) {
    ImageBuffer::SetupRecord record;
    record.device = display_->Device();
    record.width = templateWidth_;
    record.height = templateHeight_;
    record.kind = ImageBuffer::kSystemRender;
    record.format = &display_->Format();
    auto image = std::make_unique<ImageBuffer>();
    // When Setup fails the image is dropped and shared->image stays null, while the pixels and
    // palette are kept.
    if (image->Setup(record)) {
      image->SetChromaKey(0xFFFF0000u);
      shared->image = std::move(image);
    }
  }
  sharedTemplate = std::move(shared);
}

void CockpitManager::ParseBitmap(const CPBitmapRecord& r) {
  // Clearing first means that a failed read leaves no pixels of an earlier bitmap behind; the
  // surfaces that follow then come out zero-filled.
  surfaceBitmap_.clear();
  surfaceWidth_ = r.width, surfaceHeight_ = r.height;
  const std::string path = folder_ + r.name;
  ImageFile file;
  if (!ReadIndexedImage(path, file)) {
    LogError(("Failed to read bitmap " + path).c_str(), __LINE__, "cpmanager", kBuildDate);
    return;
  }
  surfaceBitmap_ = file.TakePixels();
  if (file.Width() != r.width || file.Height() != r.height) {
    LogDataFileProblem(LogCat::cockpit, true, "%s: the bitmap is %d x %d, the cockpit file says %d x %d", path.c_str(),
                       file.Width(), file.Height(), r.width, r.height);
    // The size found in the file wins over the declared one, because the row offsets in ImageCopy
    // must match the pixels really held.
    surfaceWidth_ = file.Width(), surfaceHeight_ = file.Height();
  }
}

void CockpitManager::ParseSurface(const CPSurfaceRecord& r) {
  // The record's edges are inclusive, hence the + 1: left 0 and right 63 make a width of 64. The
  // sums are done in 64 bits, so extreme edges from the file cannot overflow.
  const int64_t w = int64_t{r.source.right} - r.source.left + 1, h = int64_t{r.source.bottom} - r.source.top + 1;
  // A rectangle no image could have gets no pixels at all (a kept, zero-filled buffer is for
  // rectangles of a sensible size that miss the bitmap).
  const bool sensible = w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels &&
                        r.source.right < INT32_MAX && r.source.bottom < INT32_MAX;
  std::vector<uint8_t> pixels(sensible ? static_cast<size_t>(w * h) : 0, 0);
  // ImageCopy wants exclusive edges, so right 63 becomes 64. Adding 1 cannot overflow, since
  // sensible has already ruled out INT32_MAX.
  const CockpitRect exclusive =
      sensible ? CockpitRect{r.source.top, r.source.bottom + 1, r.source.left, r.source.right + 1} : CockpitRect{};
  // A bitmap smaller than the size it was given (an ADI record can change the size) is no source.
  const bool whole = surfaceBitmap_.size() >= static_cast<size_t>(std::max(0, surfaceWidth_)) * std::max(0, surfaceHeight_);
  // A null source makes ImageCopy give -1, which leads to the zero-filled surface below.
  const uint8_t* source = whole && !surfaceBitmap_.empty() ? surfaceBitmap_.data() : nullptr;
  if (pixels.empty() || ImageCopy(source, pixels.data(), surfaceWidth_, surfaceHeight_, exclusive) != 1) {
    LogPrint(LogCat::cockpit, LogLevel::warn,
             "CockpitManager::ImageCopy() error in Surface %d parameters w:%d h:%d RECT t:%d b:%d l:%d r:%d", r.idNum,
             surfaceWidth_, surfaceHeight_, r.source.top, r.source.bottom, r.source.left, r.source.right);
    std::fill(pixels.begin(), pixels.end(), 0);
  }
  // The surface is stored even when nothing could be copied, so panels that name its id still find
  // it in ResolveReferences.
  surfaces_.push_back(std::make_unique<CPSurface>(r.idNum, display_, std::move(pixels), exclusive, scale_, xOffset_, yOffset_));
  ++tallies_[kSurfaces];
}

void CockpitManager::ParseSound(const CPSoundRecord& r) {
  // The manager's count is the limit: with 3 declared, a fourth record is dropped with a message.
  if (static_cast<int>(soundMap_.size()) >= declaredSounds_) {
    LogDataFileProblem(LogCat::cockpit, false, "%s%s: more sound records than the %d the manager declared, sound %d dropped",
                       folder_.c_str(), fileName_.c_str(), declaredSounds_, r.number);
    return;
  }
  soundMap_.push_back(r);
}

void CockpitManager::ParsePanel(const CPPanelRecord& r) {
  panels_.push_back(std::make_unique<CPPanel>(r, this));
  ++tallies_[kPanels];
}

void CockpitManager::ParseFont(const CPFontRecord& r) {
  // The range test must come first, because the number is used as an index just below.
  if (r.number < 0 || r.number >= kCockpitFontSlots) {
    LogDataFileProblem(LogCat::cockpit, true, "%s%s: font number %d is not one of 0 to %d", folder_.c_str(),
                       fileName_.c_str(), r.number, kCockpitFontSlots - 1);
    return;
  }
  // The first record for a font number wins, and later ones are skipped with a warning.
  if (fontLoaded[r.number]) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "Already loaded font #%d - skipping double entry in line %d", r.number, 0);
    return;
  }
  LoadFont(r.names, r.number);
}

// Turns the ids from the file into pointers. It has to run after the last record, since a panel
// may name objects that come later in the file. The pointers own nothing; the manager's lists do.
// It is made for one run per reading, because the button records are used up here.
void CockpitManager::ResolveReferences() {
  auto surfaceOf = [this](int id) -> CPSurface* {
    for (const auto& s : surfaces_) {
      if (s->IdNum() == id) return s.get();
    }
    return nullptr;
  };
  auto objectOf = [this](int id) -> CPObject* {
    for (const auto& o : objects_) {
      if (o->idNum == id) return o.get();
    }
    return nullptr;
  };
  auto viewOf = [this](int id) -> CPButtonView* {
    for (const auto& v : buttonViews_) {
      if (v->idNum == id) return v.get();
    }
    return nullptr;
  };
  for (const auto& panel : panels_) {
    for (CPPanel::SurfaceEntry& entry : panel->surfaces) entry.surface = surfaceOf(entry.entry.surfaceId);
    panel->objects.clear();
    // The list keeps the order and length of objectIds: an id that matches nothing becomes a null
    // entry instead of being left out. The button views below work the same way.
    for (const int id : panel->objectIds) panel->objects.push_back(objectOf(id));
    panel->buttonViews.clear();
    for (const int id : panel->buttonViewIds) panel->buttonViews.push_back(viewOf(id));
  }
  // A number without a sound record gives the id 0.
  auto soundOf = [this](int number) {
    for (const CPSoundRecord& s : soundMap_) {
      if (s.number == number) return s.soundId;
    }
    return 0;
  };
  // The buttons are made here, once their sound numbers can become sound ids.
  buttons_.clear();
  // The loop takes a copy, because the sound numbers are overwritten with ids. Negative numbers
  // are not looked up and reach the button unchanged.
  for (CPButtonRecord record : buttonRecords_) {
    if (record.pressSound >= 0) record.pressSound = soundOf(record.pressSound);
    if (record.releaseSound >= 0) record.releaseSound = soundOf(record.releaseSound);
    buttons_.push_back(std::make_unique<CPButtonObject>(record, this));
  }
  buttonRecords_.clear();
  for (const auto& view : buttonViews_) {
    for (const auto& button : buttons_) {
      // Each view joins the first button with its id, and the link is made both ways. Several
      // views can share a button, while a view without a match stays unlinked.
      if (button->GetId() != view->ButtonId()) continue;
      button->AddView(view.get());
      view->SetButton(button.get());
      break;
    }
  }
  // The up-front controls start with these two lit: the A-A master-mode and the COMM1 button.
  icp_->SetMasterButton(GetButtonPointer(kIcpMasterButton));
  icp_->SetCommButton(GetButtonPointer(kIcpCommButton));
}
