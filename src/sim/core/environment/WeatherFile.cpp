// The weather's file: the campaign's "wth" file and the prepared raw weather files (Weather.h
// has the layout).
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "campaign/TodWeatherLists.h"
#include "platform/ByteFields.h"
#include "platform/Rand.h"
#include "resmgr/CampFile.h"
#include "sim/core/environment/EnvironmentText.h"
#include "sim/core/environment/Weather.h"

namespace {

// Maps no theater comes near: 65535 cells a side.
constexpr int32_t kLargestSide = 65535;

}  // namespace

// One file's content, kept apart from the live weather so that a file can be decoded and checked
// in full before anything changes. The defaults stand in for fields that an older version lacks,
// and the version defaults to the current one, which is what a save writes.
struct WeatherClass::FileRecord {
  int version = kCampDataVersion;
  float windHeading = 0.0f, windSpeed = 0.0f;
  uint32_t lastMoveTime = 0;
  float temperature = 0.0f;
  uint8_t dayTemperature = 0, dayWind = 0, dayBaseCode = 0, contrailLow = 30, contrailHigh = 36;
  float driftX = 0.0f, driftY = 0.0f;
  float hazeStart = kDefaultHazeStart, hazeEnd = kDefaultHazeEnd, hazeTop = 1000.0f, visibility = 100.0f;
  float morningHazeStart = kDefaultHazeStart, morningHazeEnd = -1.0f, morningHazeTop = 1000.0f;
  float further[3] = {};
  int32_t width = 0, height = 0;
  std::vector<uint8_t> cells;

  // Serves both reading and writing, so the order of the calls is the file layout and a change
  // here affects both directions. The version must be set before the call, since it decides which
  // fields exist.
  template <class Io>
  void Fields(Io& io) {
    io.F32(windHeading);
    io.F32(windSpeed);
    io.U32(lastMoveTime);
    io.F32(temperature);
    io.U8(dayTemperature);
    io.U8(dayWind);
    io.U8(dayBaseCode);
    // A version 26 file has no contrail bytes; the record then keeps 30 and 36.
    if (version > 26) {
      io.U8(contrailLow);
      io.U8(contrailHigh);
    }
    io.F32(driftX);
    io.F32(driftY);
    if (version > 80) {
      io.F32(hazeStart);
      io.F32(hazeEnd);
      io.F32(hazeTop);
      io.F32(visibility);
      io.F32(morningHazeStart);
      io.F32(morningHazeEnd);
      io.F32(morningHazeTop);
      for (float& value : further) io.F32(value);
    }
    io.S32(width);
    io.S32(height);
    io.Check(width >= 0 && height >= 0 && width <= kLargestSide && height <= kLargestSide);
    // The size is worked out whatever the check above found, so negative sides need their own
    // guard: cast to size_t they would become huge. A map of 128 x 128 cells takes 32768 bytes.
    io.SizedBytes(cells, width >= 0 && height >= 0 ? 2 * static_cast<size_t>(width) * static_cast<size_t>(height) : 0);
  }
};

// Takes no lock of its own; SaveBytes holds it around the call, so conditions and cells belong to
// the same moment.
WeatherClass::FileRecord WeatherClass::MakeRecord() const {
  FileRecord record;
  record.windHeading = windHeading_;
  record.windSpeed = windSpeed_;
  record.lastMoveTime = lastMoveTime_;
  record.temperature = temperature_;
  record.dayTemperature = dayTemperature_;
  record.dayWind = dayWind_;
  record.dayBaseCode = dayBaseCode_;
  record.contrailLow = contrailLow_;
  record.contrailHigh = contrailHigh_;
  record.driftX = driftX_;
  record.driftY = driftY_;
  record.hazeStart = hazeStart_;
  record.hazeEnd = hazeEnd_;
  record.hazeTop = hazeTop_;
  record.visibility = visibility_;
  record.morningHazeStart = morningHazeStart_;
  record.morningHazeEnd = morningHazeEnd_;
  record.morningHazeTop = morningHazeTop_;
  std::copy(std::begin(further_), std::end(further_), record.further);
  record.width = width_;
  record.height = height_;
  // Base code before cover, the order in which TakeRecord reads the pairs back.
  for (const Cell& cell : cells_) {
    record.cells.push_back(cell.baseCode);
    record.cells.push_back(cell.cover);
  }
  return record;
}

// Needs a record whose map size equals the current one, which LoadBytes checks, and the lock held
// by the caller. Values out of range are corrected here rather than refused.
void WeatherClass::TakeRecord(const FileRecord& record) {
  windHeading_ = record.windHeading;
  windSpeed_ = record.windSpeed;
  lastMoveTime_ = record.lastMoveTime;
  temperature_ = record.temperature;
  dayTemperature_ = record.dayTemperature;
  dayWind_ = record.dayWind;
  dayBaseCode_ = record.dayBaseCode;
  contrailLow_ = record.contrailLow;
  contrailHigh_ = record.contrailHigh;
  // Goes through SetDrift so that a drift from the file is held to the map's limits.
  SetDrift(record.driftX, record.driftY);
  hazeStart_ = record.hazeStart;
  hazeEnd_ = std::max(record.hazeEnd, kMinimumHazeEnd);
  hazeTop_ = record.hazeTop;
  // Zero, negative or above 100 percent becomes full visibility, so a stored 0 loads as 100.
  visibility_ = record.visibility <= 0.0f || record.visibility > 100.0f ? 100.0f : record.visibility;
  morningHazeEnd_ = record.morningHazeEnd <= 0.0f ? -1.0f : std::max(record.morningHazeEnd, kMinimumHazeEnd);
  // Uses the end just stored, so it has to follow that line. A file with start 12000 and end 5000
  // loads as 8000 for both; without a positive end the start is kept as it is.
  morningHazeStart_ = record.morningHazeEnd > 0.0f ? std::min(record.morningHazeStart, morningHazeEnd_)
                                                  : record.morningHazeStart;
  morningHazeTop_ = record.morningHazeTop;
  std::copy(std::begin(record.further), std::end(record.further), further_);
  // The loop runs over the current map and reads two bytes per cell, which is why the sizes must
  // agree.
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = Cell{record.cells[2 * i], record.cells[2 * i + 1]};
}

// Returns the reason for a failure, or an empty string when the bytes fit exactly. After a failure
// the record may be partly filled and must not be used.
std::string WeatherClass::DecodeRecord(const std::vector<uint8_t>& bytes, FileRecord* record) {
  platform::ByteReader in(bytes.data(), bytes.size());
  char fault[120] = {};
  if (!platform::DecodeFields(*record, in)) {
    std::snprintf(fault, sizeof fault, "%zu bytes do not hold its layout (version %d)", bytes.size(), record->version);
  } else if (in.Left() != 0) {
    std::snprintf(fault, sizeof fault, "%zu bytes after its cells", in.Left());
  }
  return fault;
}

// Decodes into a record that is then thrown away and touches no weather object, so it needs
// neither a map nor the lock.
std::string WeatherClass::LayoutFault(const std::vector<uint8_t>& bytes, int version) {
  FileRecord record;
  record.version = version;
  return DecodeRecord(bytes, &record);
}

// Every check comes before TakeRecord, so a refused file leaves the weather as it was.
int WeatherClass::LoadBytes(const std::vector<uint8_t>& bytes, int version, const std::string& shownName) {
  const WeatherMapLock hold(lock_);
  FileRecord record;
  record.version = version;
  if (const std::string fault = DecodeRecord(bytes, &record); !fault.empty()) {
    LogPrint(LogCat::weather, LogLevel::warn, "Weather file %s: %s\n", shownName.c_str(), fault.c_str());
    return 0;
  }
  if (record.width != width_ || record.height != height_) {
    LogPrint(LogCat::weather, LogLevel::warn, "Weather file %s: a map of %d x %d cells, but the theater's is %d x %d\n",
             shownName.c_str(), record.width, record.height, width_, height_);
    return 0;
  }
  TakeRecord(record);
  // The file holds no shift counts, so they start again from 0.
  shiftX_ = shiftY_ = 0;
  // The file does not store the day of the last change either; the campaign's current day is taken
  // in place of the -1 that Reset sets.
  lastDay_ = static_cast<int16_t>(TheCampaign.GetCampaignDay());
  return 1;
}

bool WeatherClass::ReadRawFile(std::vector<uint8_t>* bytes, std::string* shown) {
  const std::vector<WeatherListEntry> list = WeatherList();
  // An empty list has to be caught before the random pick below, which divides by its size.
  if (list.empty()) {
    LogPrint(LogCat::weather, LogLevel::warn, "No raw weather files are listed for raw weather choice %d\n",
             RawWeatherChoice());
    return false;
  }
  int choice = RawWeatherChoice();
  if (choice == -1) {
    // Choices count from 1: with 5 entries and a random 13 this gives 1 + 3 = 4. Storing the pick
    // replaces the -1, so later loads use the same file instead of drawing again.
    choice = 1 + platform::Rand() % static_cast<int>(list.size());
    SetRawWeatherChoice(choice);
  }
  WeatherListEntry entry;
  if (!WeatherListEntryAt(choice, &entry)) {
    LogPrint(LogCat::weather, LogLevel::warn, "Raw weather choice %d names no entry of %zu\n", choice, list.size());
    return false;
  }
  *shown = gFolders.theater + "\\weather\\raw\\" + ListedFileBaseName(entry.files[0]);
  if (!ReadEnvironmentBytes(*shown, bytes)) {
    char message[400];
    std::snprintf(message, sizeof message, "Raw weather file %s missing !!", shown->c_str());
    LogError(message, __LINE__, __FILE__, __DATE__);
    return false;
  }
  return true;
}

// Resets before looking for a file, so a failed load leaves a clear map and default conditions,
// not the previous weather. The lock is held throughout, so no other thread sees the state in
// between.
int WeatherClass::Load(const std::string& campaignName, int value) {
  const WeatherMapLock hold(lock_);
  Reset();
  loadValue_ = value;
  std::vector<uint8_t> bytes;
  std::string shown;
  // Choice 0 means the campaign's own file; any other value goes to the raw files, and the
  // campaign name is then not used.
  if (RawWeatherChoice() == 0) {
    const CampFileBytes file = ReadCampFile(campaignName.c_str(), "wth");
    if (!file) {
      LogPrint(LogCat::weather, LogLevel::warn, "Weather file %s.wth missing\n", campaignName.c_str());
      return 0;
    }
    bytes.assign(file.data.get(), file.data.get() + file.size);
    shown = campaignName + ".wth";
  } else if (!ReadRawFile(&bytes, &shown)) {
    return 0;
  }
  // Raw files are decoded with the campaign's read version too, the same one that the
  // rawWeatherFault hook checks them against.
  return LoadBytes(bytes, gCampReadVersion.load(), shown);
}

std::vector<uint8_t> WeatherClass::SaveBytes() const {
  const WeatherMapLock hold(lock_);
  std::vector<uint8_t> bytes;
  platform::AppendFields(MakeRecord(), bytes);
  return bytes;
}

// Builds the bytes before opening the file and returns early without a map, so in that case an
// existing file is not emptied.
bool WeatherClass::Save(const std::string& campaignName) {
  const WeatherMapLock hold(lock_);
  if (cells_.empty()) return false;
  const std::vector<uint8_t> bytes = SaveBytes();
  FILE* file = OpenCampFile(campaignName.c_str(), "wth", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::weather, LogLevel::warn, "Weather file %s.wth cannot be written\n", campaignName.c_str());
    return false;
  }
  // A short write makes the save report false, but the file is closed either way.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written;
}
