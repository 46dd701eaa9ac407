// ACMITapePlayer: loading and closing a tape, its text events and callsign table, the controls.
#include "acmi/player/ACMITapePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "acmi/tape/TapeCheck.h"
#include "app/GlobalSettings.h"
#include "app/log/MonoPrint.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/render/Render2D.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "platform/ByteFields.h"
#include "platform/Time.h"
#include "sim/core/objects/SimFeature.h"

// Opens a recorded tape, checks it, and prepares the per-entity cursors and objects that playback
// works from. The constructor runs the whole sequence and stops early if the tape cannot be
// opened, leaving a player with nothing loaded. Records are read through records_, which is built
// over the data held by file_, so the two are set up and dropped together. The control methods
// merely set rates and flags, and Close returns everything but the callsigns and fonts to the
// unloaded state.
ACMIEntityData::ACMIEntityData() = default;
// Defaulted in this file, where the drawable headers are included, because destroying a smart
// pointer needs the complete type.
ACMIEntityData::~ACMIEntityData() = default;
ACMIEntityData::ACMIEntityData(ACMIEntityData&&) noexcept = default;
ACMIEntityData& ACMIEntityData::operator=(ACMIEntityData&&) noexcept = default;
ACMIFeatureData::ACMIFeatureData() = default;
ACMIFeatureData::~ACMIFeatureData() = default;
ACMIFeatureData::ACMIFeatureData(ACMIFeatureData&&) noexcept = default;
ACMIFeatureData& ACMIFeatureData::operator=(ACMIFeatureData&&) noexcept = default;

namespace {

uint32_t SystemClock() { return platform::GetTickCount(); }

}  // namespace

ACMITapePlayer::ACMITapePlayer(const std::string& name, RenderOTW* renderer, RViewPoint* viewpoint, Clock clock)
    : renderer_(renderer), viewpoint_(viewpoint), clock_(clock != nullptr ? clock : SystemClock) {
  // Nothing is loaded yet; this call is here for ResetPlayState, which gives the playback fields
  // their paused starting values.
  Close();
  if (renderer_ != nullptr) {
    // Fonts are loaded only with a renderer, and before the tape is opened; fontsLoaded_ lets the
    // destructor release them even when opening fails.
    LoadDefaultFonts();
    fontsLoaded_ = true;
  }
  const std::string path = gFolders.acmibin + "\\" + name;
  if (OpenTapeFile(path) == 0) return;
  LogEntities();
  const uint8_t* data = file_.Data(0, file_.Size());
  CopyCallsigns(data, file_.Size());
  StartCursors();
  BuildEntityObjects();
  // The clamp matters because a negative count cast to size_t would ask for an enormous vector.
  activeByNumber_.resize(static_cast<size_t>(std::max(0, Header().generalEventCount)));
  smallStep_ = 0;
  wingTrails_ = 0;
  objectScale_ = 1.0f;
}

// Close leaves callsigns_ alone, so the names stay available after a tape is closed and are
// cleared here.
ACMITapePlayer::~ACMITapePlayer() {
  Close();
  callsigns_.clear();
  if (fontsLoaded_) ReleaseFonts();
}

// Returns the file size, or 0 on failure. The first open reads just the header, so a wrong magic
// or version is rejected before the file is opened again for its full data and checked. records_
// is replaced only after every check has passed.
uint32_t ACMITapePlayer::OpenTapeFile(const std::string& path) {
  records_ = TapeRecords();
  if (file_.Open(path.c_str(), 0, 1) == 0) {
    MonoPrint("CreateFile failed on tape open\n");
    return 0;
  }
  uint8_t bytes[kTapeHeaderSize] = {};
  TapeHeader header;
  if (!file_.ReadAt(0, bytes, sizeof bytes)) {
    file_.Close();
    MonoPrint("Unable to to read tape header\n");
    return 0;
  }
  platform::ByteReader in(bytes, sizeof bytes);
  platform::DecodeFields(header, in);
  if (header.magic != kTapeMagic || header.version != kTapeVersion) {
    file_.Close();
    TapeCheckResult result;
    result.problem = TapeProblem::wrongFormat;
    result.header = header;
    ReportInvalidTape(result);
    return 0;
  }
  if (file_.Open(path.c_str(), 0, 0) == 0) {
    MonoPrint("MapViewOfFile failed on tape open\n");
    file_.Close();
    return 0;
  }
  const uint8_t* data = file_.Data(0, file_.Size());
  TapeCheckResult result = CheckTape(data, file_.Size());
  // Play time is clamped to the header's times: they must be numbers.
  if (result.Valid() && (!std::isfinite(result.header.startTime) || !std::isfinite(result.header.totalTime))) {
    // Marking the result invalid sends a NaN or infinite time through the same rejection below as
    // any other bad tape.
    result.problem = TapeProblem::badSection;
  }
  if (!result.Valid()) {
    ReportInvalidTape(result);
    file_.Close();
    MonoPrint("Unable to test memory mapped tape file\n");
    return 0;
  }
  records_ = TapeRecords(data, file_.Size(), result.header);
  return file_.Size();
}

void ACMITapePlayer::LogEntities() const {
  for (int32_t i = 0; i < Header().entityCount; ++i) {
    TapeEntityRecord entity;
    if (!records_.Entity(i, &entity)) continue;
    MonoPrint("Entity %d: Type = %d, Id = %d, Offset = %d\n", i, entity.type, entity.uid, entity.firstPosition);
  }
}

// Runs CheckTape again because OpenTapeFile keeps only the header, not the callsign offset and
// count. Entries are decoded into callsigns_, so they do not depend on the file staying open, and
// hasCallsigns_ turns true only once all are filled.
void ACMITapePlayer::CopyCallsigns(const uint8_t* data, size_t size) {
  callsigns_.clear();
  hasCallsigns_ = false;
  const TapeCheckResult check = CheckTape(data, size);
  if (!check.hasCallsigns) return;
  callsigns_.resize(static_cast<size_t>(check.callsignCount));
  platform::ByteReader in(data + check.callsignOffset, size - check.callsignOffset);
  for (FlightCallsignEntry& entry : callsigns_) platform::DecodeFields(entry, in);
  hasCallsigns_ = true;
}

void ACMITapePlayer::StartCursors() {
  entities_.clear();
  entities_.resize(static_cast<size_t>(std::max(0, Header().entityCount)));
  for (int32_t i = 0; i < Header().entityCount; ++i) {
    TapeEntityRecord record;
    records_.Entity(i, &record);
    ACMIEntityData& e = entities_[static_cast<size_t>(i)];
    e.flags = record.flags;
    e.uid = record.uid;
    TapeChainRecord probe;
    // An offset from the tape is kept only if a record can be read there; otherwise the cursor
    // becomes 0. The record read into probe is not used. ReadWindow follows because the position
    // cursor must be set first.
    e.positionCursor = records_.Position(record.firstPosition, &probe) ? record.firstPosition : 0;
    ReadWindow(e);
    e.eventCursor = records_.EntityEvent(record.firstEvent, &probe) ? record.firstEvent : 0;
  }
  startCursor_ = -1;
  endCursor_ = -1;
  featureCursor_ = -1;
}

void ACMITapePlayer::ResetPlayState() {
  now_ = 0;
  rate_ = 0;
  acceleration_ = 0;
  maxRate_ = 4.0f;
  lastStep_ = 0;
  lastFrameStep_ = 0;
  lastRealMs_ = 0;
  haveRealTime_ = false;
  startPending_ = 0;
  paused_ = 1;
  seeking_ = 0;
  startCursor_ = endCursor_ = featureCursor_ = -1;
}

// Also works on an empty player, as in the constructor. Drawables are hidden and detached from
// their objects before the vectors that own them are cleared, so no object is left pointing at a
// destroyed drawable.
void ACMITapePlayer::Close() {
  DeactivateAll();
  activeByNumber_.clear();
  for (ACMIEntityData& e : entities_) {
    Hide(e.drawable.get());
    Hide(e.trail.get());
    Hide(e.plume.get());
    Hide(e.glow.get());
    for (auto& wing : e.wingTrails) Hide(wing.get());
    if (e.object) e.object->SetDrawable(nullptr);
  }
  entities_.clear();
  for (ACMIFeatureData& f : features_) {
    Hide(f.drawable.get());
    Hide(f.container.get());
    if (f.object) f.object->SetDrawable(nullptr);
  }
  // Members of a container go before the container that lists them.
  for (ACMIFeatureData& f : features_) f.drawable.reset();
  features_.clear();
  // Dropped before file_ closes, because the records refer to that file's data.
  records_ = TapeRecords();
  file_.Close();
  ResetPlayState();
}

// The count is zeroed first, so every early return reports no events. The pointer leads into the
// open file's raw records and is valid only until Close.
const uint8_t* ACMITapePlayer::GetTextEvents(int* count) const {
  *count = 0;
  if (!IsLoaded()) return nullptr;
  const TapeCheckResult check = CheckTape(file_.Data(0, file_.Size()), file_.Size());
  if (!check.hasTextEvents || check.header.textEventCount == 0) return nullptr;
  *count = check.header.textEventCount;
  // Both factors are widened before multiplying, so a large event count cannot overflow 32 bits.
  return file_.Data(check.header.textEventOffset,
                    static_cast<int64_t>(check.header.textEventCount) * static_cast<int64_t>(kTapeTextEventSize));
}

// Only requests a start: paused_ stays 1 and startPending_ records the request. Zero acceleration
// with rate and maximum both 1 means constant normal speed.
void ACMITapePlayer::Play() {
  rate_ = 1.0f;
  acceleration_ = 0.0f;
  maxRate_ = 1.0f;
  paused_ = 1;
  startPending_ = 1;
}

// The sign is set after Play, which would otherwise overwrite it with 1; maxRate_ stays positive
// in both directions.
void ACMITapePlayer::ReversePlay() {
  Play();
  rate_ = -1.0f;
}

void ACMITapePlayer::FastForward() {
  rate_ = 1.0f;
  acceleration_ = 1.0f;
  maxRate_ = 8.0f;
  paused_ = 1;
  startPending_ = 1;
}

// Rate and acceleration are both negated, so the speed builds up backwards instead of being pulled
// towards forward play.
void ACMITapePlayer::FastReverse() {
  FastForward();
  rate_ = -1.0f;
  acceleration_ = -1.0f;
}

// Gives null for an index outside 0 to EntityCount() - 1. The pointer goes stale when Close clears
// the vector.
ACMIEntityData* ACMITapePlayer::GetEntityData(int index) {
  if (index < 0 || index >= EntityCount()) return nullptr;
  return &entities_[static_cast<size_t>(index)];
}

ACMIFeatureData* ACMITapePlayer::GetFeatureData(int index) {
  if (index < 0 || index >= FeatureCount()) return nullptr;
  return &features_[static_cast<size_t>(index)];
}
