#pragma once
// WeatherClass (TheWeather): the campaign's weather on the cloud map of WeatherMapClass (WXMap.h).
// It adds the conditions that hold over the whole theater (wind, temperature, haze, visibility,
// the contrail layer), moves the cloud map with the wind by whole cells and grows new cells at the
// upwind edge, changes the conditions over the day, saves and loads them with the campaign (the
// "wth" file) or from a prepared raw weather file, and keeps the other machines of a networked
// game in step: the machine that owns the game changes the weather and sends Wind Change and
// Weather messages (vortlib/WeatherMessages.h); the others take them.
//
// The "wth" file and the raw weather files (little-endian, fields in this order; V is the
// campaign data version the file was written with):
//
// Size     Field
//    4     wind heading (float, radians)
//    4     wind speed (float, knots)
//    4     time of the last movement update (campaign ms)
//    4     temperature (float, degrees)
//    3     day temperature, day wind speed, day cloud base code (bytes)
//    2     contrail layer bottom and top (bytes, thousands of feet)          V > 26
//    8     drift x, drift y (floats, campaign grid cells)
//   16     haze start, haze end, haze top (feet), visibility (percent)       V > 80
//   12     morning haze start, end and top (floats)                          V > 80
//   12     three further floats                                              V > 80
//    8     map width and height (32-bit, cells)
//   2wh    the cells (WXMap.h)
//
// A file shorter than its layout, or with bytes after it, fails the load with a log line naming
// it; so does a map size other than the current map's.
//
// Threads: the campaign thread and the sim loop's display frame both step the weather; the
// messages arrive on the campaign thread; every operation holds the map's lock (WXMap.h).
//
// Cost: a step is a few multiplications; a shift moves the whole cell array once and grows one
// row or column of cells.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/core/environment/WXMap.h"

class VuSessionEntity;
class WeatherMsg;
class WindChangeMsg;

// The weather's seeded generator, the same on every machine: the 8-bit seed becomes
// ((57 seed + 1) mod 256 x 57 + 1) mod 256, the result is seed mod n.
int WeatherRandom(uint8_t* seed, int n);

// The cloud models of the three cumulus kinds (lists 0, 1, 2; up to 10 each).
bool AddCloudModel(int list, int modelId);
// A model of the list, each with the same chance by the seed; 0 when the list is empty.
int PickCloudModel(int list, uint8_t seed);
void ClearCloudModels();
// The class table's cloud features (domain 2, class 9, type 1, sub-types 2 to 4) into the lists.
void RegisterCloudModels();

class WeatherClass : public WeatherMapClass {
 public:
  // The largest payload of one message less the weather message's own bytes.
  static constexpr int kMaxMessagePayload = 29437;
  static constexpr int kChunkReserve = 58;
  static constexpr uint32_t kMaxMovementStep = 120000;
  static constexpr float kDefaultHazeStart = 104959.37f;
  static constexpr float kDefaultHazeEnd = 223038.66f;
  static constexpr float kMinimumHazeEnd = 8000.0f;
  static constexpr int kDriftPerCell = 8;
  static constexpr int kShiftPayload = 8;

  WeatherClass();
  ~WeatherClass() override;

  // The state before every load: wind, temperature and haze defaults, a new day temperature,
  // shifts and drift 0, the map cleared (built anew when its size is not the campaign's).
  void Reset();
  // Loads the conditions and the map: the campaign's "wth" file of the name, or with a raw
  // weather choice the chosen raw file of the theater. 1 loaded, 0 failed (logged).
  int Load(const std::string& campaignName, int value);
  // The bytes of a "wth" file, as read; 1 loaded, 0 failed (logged with the name).
  int LoadBytes(const std::vector<uint8_t>& bytes, int version, const std::string& shownName);
  // Why the bytes of a "wth" file cannot be read with the version's layout, whatever the map's
  // size; empty when they can.
  static std::string LayoutFault(const std::vector<uint8_t>& bytes, int version);
  // Writes the campaign's "wth" file; nothing without a map. True when written.
  bool Save(const std::string& campaignName);
  // The file's bytes for the current version (the sample data and tests use them too).
  std::vector<uint8_t> SaveBytes() const;

  // The periodic step: drift by the wind since the last step (at most two minutes of it), and on
  // the machine that owns the game the changes of the conditions and the shifts.
  void UpdateWeather();
  void ShiftMap();
  // One shift toward the direction (0..7), the vacated edges grown from the seed with this
  // machine's day cloud base code and edge bias, or with those given (a shift another machine
  // made).
  void ShiftCells(int direction, uint16_t seed);
  void ShiftCells(int direction, uint16_t seed, uint8_t dayBaseCode, int bias);
  void GenerateCell(int column, int row, int bias, int random, int edgeDirection);
  // The bias of the cells grown at the +y edge: more cloud when it is cold and the haze is close.
  int ShiftBias() const;
  void ChangeConditions(uint32_t elapsed);

  // Winds and temperature at a position (sim feet, z down).
  float WindSpeed(float x, float y, float z) const;    // feet per second
  float WindHeading(float x, float y, float z) const;  // radians, the direction the wind blows toward
  float GetTemperature(float x, float y, float z) const override;

  // By campaign grid position (16-bit x east, y north); 0 or nothing outside the map.
  int GetCoverAt(int x, int y) const;
  int GetBaseCodeAt(int x, int y) const;
  void SetCoverAt(int x, int y, int cover);
  void SetBaseCodeAt(int x, int y, int code);
  // The cell's two bytes as a value: base code, then cover in the second byte.
  uint32_t GetWeatherMapValue(int x, int y) const;

  // The network.
  void SendMap(VuSessionEntity* session);
  void SendShift(int direction, uint16_t seed);
  int ReceiveData(const WeatherMsg& message);
  int ReceiveWindChange(const WindChangeMsg& message);
  int ChunkSize() const { return chunkSize_; }
  // Whether this machine owns the local session's game: it changes the weather and the others
  // follow.
  static bool OwnsTheGame();

  // The conditions.
  float HazeEnd() const override { return hazeEnd_; }
  float HazeStart() const override { return hazeStart_; }
  float HazeTop() const override { return hazeTop_; }
  float MorningHazeEnd() const override { return morningHazeEnd_; }
  float MorningHazeStart() const override { return morningHazeStart_; }
  float MorningHazeTop() const override { return morningHazeTop_; }
  void SetHazeTop(float top) override { hazeTop_ = top; }
  void SetHaze(float start, float end, float top) override;
  void SetMorningHaze(float start, float end, float top) override;
  float Visibility() const override { return visibility_; }
  void SetVisibility(float percent) override { visibility_ = percent; }
  int GetBandLow() const override { return contrailLow_; }
  int GetBandHigh() const override { return contrailHigh_; }
  void SetWind(float heading, float speed) override;
  void SetTemperature(int degrees) override { temperature_ = static_cast<float>(degrees); }
  void SetLastChangeTime(uint32_t time) override { lastChangeTime_ = time; }
  float GetWindHeading() const override { return windHeading_; }
  float GetWindSpeed() const override { return windSpeed_; }
  float BaseTemperature() const override { return temperature_; }
  uint8_t DayTemperature() const { return dayTemperature_; }
  uint8_t DayWindSpeed() const { return dayWind_; }
  uint8_t DayCloudBaseCode() const { return dayBaseCode_; }
  int LastChangeDay() const { return lastDay_; }
  uint32_t LastMovementTime() const { return lastMoveTime_; }
  uint32_t LastChangeTime() const { return lastChangeTime_; }
  void SetLastMovementTime(uint32_t time) { lastMoveTime_ = time; }

 private:
  struct FileRecord;
  static std::string DecodeRecord(const std::vector<uint8_t>& bytes, FileRecord* record);
  void TakeRecord(const FileRecord& record);
  FileRecord MakeRecord() const;
  bool ReadRawFile(std::vector<uint8_t>* bytes, std::string* shown);
  void SendWindChange();

  float windHeading_ = 0.0f, windSpeed_ = 10.0f, temperature_ = 20.0f;
  int16_t cellsPerWeatherCell_ = kGridCellsPerCell;
  int16_t lastDay_ = -1;
  uint8_t dayTemperature_ = 20, dayWind_ = 0, dayBaseCode_ = 0, contrailLow_ = 30, contrailHigh_ = 36;
  uint32_t lastMoveTime_ = 0, lastChangeTime_ = 0;
  float hazeStart_ = kDefaultHazeStart, hazeEnd_ = kDefaultHazeEnd, hazeTop_ = 1000.0f, visibility_ = 100.0f;
  float morningHazeEnd_ = kDefaultHazeEnd, morningHazeStart_ = kDefaultHazeStart, morningHazeTop_ = 1000.0f;
  float further_[3] = {};
  int chunkSize_ = kMaxMessagePayload - kChunkReserve;
};

// The program's weather, made at start-up.
extern WeatherClass* TheWeather;

// The program's entries: the weather made and freed, the time-of-day table of a theater's weather
// folder and the weather map over its terrain (made when a theater is set up, released when it
// changes or the display closes for good), the map sent to a joining session.
void CreateCampaignWeather();
void FreeCampaignWeather();
void TimeOfDaySetup(const char* weatherFolder);
void TimeOfDayCleanup();
void WeatherMapBuildMap();
void WeatherMapFreeMap();
void WeatherSendMap(VuSessionEntity* session);
// The weather's answers to the campaign, added to the campaign's sim answers before those are
// registered (RegisterCampaignSimHooks), and to the weather messages, registered at start-up.
struct CampaignSimHooks;
void AddWeatherCampaignSimHooks(CampaignSimHooks& campaign);
void RegisterWeatherHooks();
