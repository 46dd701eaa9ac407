#pragma once
// The tape player: one loaded tape (TapeFormat.h), mapped read-only whole, with a play time
// ("now", in the tape's own seconds) that moves forwards or backwards at a signed rate, and for
// every recorded entity a cursor into its position chain and one into its switch and DOF events.
// Each displayed frame the viewer calls Update (time and cursors), then draws, then
// UpdateEntities (the scene: positions, labels, trails, hidden and shown drawables).
//
// The scene side builds a sim object and drawables for every entity and ground feature at load,
// re-creates recorded tracers and effects while now lies inside their lifetime, and applies or
// undoes feature damage as now crosses it.
//
// Cost: nothing is parsed or copied at play time; every read decodes one record at an offset of
// the header or a link. Cursors move only as far as now moved, so a frame costs in proportion to
// the entities plus the records crossed. A damaged tape never reads outside the file: links,
// cursors and numbers that do not land on a record of their own table end the chain there.
//
// The player's class is not named after the import's (ACMITape, acmi/tape): both are one program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acmi/player/TapeRecords.h"
#include "acmi/recorder/FlightRecords.h"
#include "acmi/tape/TapeFormat.h"
#include "datafile/MappedFile.h"

class Drawable2D;
class DrawableBSP;
class DrawableObject;
class DrawableTracer;
class DrawableTrail;
class RenderOTW;
class RViewPoint;
class SfxClass;
class SimBaseClass;
class SimFeatureClass;

// One entity of the entity table: its sim object and drawables and its interpolated state.
struct ACMIEntityData {
  ACMIEntityData();
  ~ACMIEntityData();
  ACMIEntityData(ACMIEntityData&&) noexcept;
  ACMIEntityData& operator=(ACMIEntityData&&) noexcept;

  std::unique_ptr<SimBaseClass> object;
  std::unique_ptr<DrawableObject> drawable;  // the object's drawable (the object points at it)
  int32_t flags = 0;                         // kind flags (TapeKindFlags)
  int32_t uid = 0;
  float x = 0, y = 0, z = 0;                 // feet
  float yaw = 0, pitch = 0, roll = 0;        // radians
  float speed = 0;                           // feet per second
  float turnRate = 0;                        // degrees per second
  float turnRadius = 0;                      // feet
  // Missile and flare trails, shown from the first record to 120 s (3 s for flares) after it.
  std::unique_ptr<DrawableTrail> trail;
  float trailStart = 0, trailEnd = 0;
  std::unique_ptr<DrawableBSP> plume;        // missiles
  std::unique_ptr<Drawable2D> glow;          // flares
  std::unique_ptr<DrawableTrail> wingTrails[2];  // aircraft: left, right
  int32_t wingTrailCount = 0;
  float appliedScale = 1.0f;                 // the object scale applied to the drawable last
  // Cursors: file offsets of the current position record and entity event, 0 none.
  int32_t positionCursor = 0, eventCursor = 0;
  // The records around the position cursor, read as it moves: its own, the next and the previous
  // (a frame that crosses no record reads none).
  struct PositionWindow {
    TapeChainRecord current, next, previous;
    int32_t nextAt = 0, previousAt = 0;  // 0: none
  };
  PositionWindow window;
};

// One feature of the feature table.
struct ACMIFeatureData {
  ACMIFeatureData();
  ~ACMIFeatureData();
  ACMIFeatureData(ACMIFeatureData&&) noexcept;
  ACMIFeatureData& operator=(ACMIFeatureData&&) noexcept;

  std::unique_ptr<SimFeatureClass> object;
  std::unique_ptr<DrawableObject> drawable;   // its own drawable (a member of the container when grouped)
  std::unique_ptr<DrawableObject> container;  // the lead's bridge or group container, made on first use
  int32_t flags = 0;                          // kind flags
  int32_t lead = -1;                          // feature index, -1 none
  int32_t slot = 0;
  uint32_t featureFlags = 0;                  // the feature class data's flags
};

class ACMITapePlayer {
 public:
  static constexpr float kMaxStep = 0.2f, kSmallStep = 0.0625f;
  static constexpr float kEndMargin = 0.1f;  // play stops this far before the tape's end
  // A seek steps through a running effect only this long after its start (ten minutes, well past
  // the few minutes the longest-lived effects of the sim last): a record claiming a longer life is
  // believed for the effect's showing, not for holding every seek to 0.2 s steps across all of it.
  static constexpr float kLongestSteppedEffect = 600.0f;
  static constexpr float kMaxTrailKnots = 1100.0f;
  static constexpr float kTracerWidth = 1.3f;
  using Clock = uint32_t (*)();  // milliseconds

  // Loads "<acmibin>\<name>" for the renderer and viewpoint (either may be null: no fonts, and
  // drawables are made but never shown).
  ACMITapePlayer(const std::string& name, RenderOTW* renderer, RViewPoint* viewpoint, Clock clock = nullptr);
  ~ACMITapePlayer();
  ACMITapePlayer(const ACMITapePlayer&) = delete;
  ACMITapePlayer& operator=(const ACMITapePlayer&) = delete;

  bool IsLoaded() const { return !records_.Empty(); }
  // Reads and checks the header, then maps the file; its size, 0 on failure.
  uint32_t OpenTapeFile(const std::string& path);
  void Close();

  // Advances now once (target -1: play; a target >= 0: one seek step towards it) and updates the
  // cursors.
  void Update(float target = -1.0f);
  // Moves now to TimeAtFraction(fraction) in steps of at most 0.2 s, so every event on the way is
  // applied or undone in order; the steps of a stretch in which no record lies are taken as one.
  void SeekFraction(float fraction);
  float TimeAtFraction(float fraction) const;
  void UpdateCursors();

  // The entity's state at now: 1 when it exists at now, else 0 with its current record's values.
  int Interpolate(int index, float* x, float* y, float* z, float* yaw, float* pitch, float* roll, float* speed,
                  float* turnRate, float* turnRadius) const;
  int IsEntityInRange(int index) const;
  int GetRadarTarget(int index) const;
  ACMIEntityData* GetEntityData(int index);
  int EntityCount() const { return static_cast<int>(entities_.size()); }
  // The entity's record of the entity table; false for an index off the table.
  bool EntityRecord(int index, TapeEntityRecord* out) const { return records_.Entity(index, out); }
  ACMIFeatureData* GetFeatureData(int index);
  int FeatureCount() const { return static_cast<int>(features_.size()); }

  // The scene.
  void UpdateEntities();
  void SetWingTrails(bool on);
  void HideEntity(int index);
  void BuildFeatureDrawable(int feature);

  // The text events and the callsign table (null and 0 when the tape has none).
  const uint8_t* GetTextEvents(int* count) const;
  const std::vector<FlightCallsignEntry>& GetCallsignTable() const { return callsigns_; }
  bool HasCallsigns() const { return hasCallsigns_; }
  const TapeHeader& Header() const { return records_.Header(); }

  // The viewer's controls.
  void Play();
  void ReversePlay();
  void FastForward();
  void FastReverse();
  void Stop() { paused_ = 1; }
  // Moves now by delta directly (the step buttons) and updates the cursors.
  void Step(float delta);

  // Play state.
  float Now() const { return now_; }
  float StartTime() const { return Header().startTime; }
  float TotalTime() const { return Header().totalTime; }
  float Rate() const { return rate_; }
  void SetRate(float rate) { rate_ = rate; }
  float Acceleration() const { return acceleration_; }
  float MaxRate() const { return maxRate_; }
  float LastFrameStep() const { return lastFrameStep_; }
  bool Paused() const { return paused_ != 0; }
  bool Seeking() const { return seeking_ != 0; }
  void SetSmallStepMode(bool on) { smallStep_ = on ? 1 : 0; }
  bool SmallStepMode() const { return smallStep_ != 0; }
  bool WingTrailsOn() const { return wingTrails_ != 0; }
  void SetWingTrailLength(int points) { wingTrailLength_ = points; }
  int WingTrailLength() const { return wingTrailLength_; }
  void SetObjectScale(float scale) { objectScale_ = scale; }
  float ObjectScale() const { return objectScale_; }
  // Whether the event of that number is running now.
  bool IsEventActive(int number) const;
  int ActiveEventCount() const;
  // A running tracer's drawable, null when that event is not a running tracer.
  const DrawableTracer* ActiveTracer(int number) const;

 private:
  // Starts play at the rate, changing by the acceleration a second up to the largest rate.
  void StartPlay(float rate, float acceleration, float maxRate);

  struct ActiveEvent;
  struct ActiveEventDeleter {
    void operator()(ActiveEvent* event) const;
  };
  using ActiveEventPtr = std::unique_ptr<ActiveEvent, ActiveEventDeleter>;

  void ResetPlayState();
  void LogEntities() const;
  void CopyCallsigns(const uint8_t* data, size_t size);
  void StartCursors();
  float RealSeconds();
  float LatestTime() const;
  // Moves now at once over the whole seek steps towards the target in which no cursor would move.
  void SkipQuietSteps(float target);
  // The nearest time, in that direction, at which a cursor would move (infinite when none would).
  float NextCursorTime(bool forward) const;

  void UpdatePositionCursor(ACMIEntityData& e) const;
  void ReadWindow(ACMIEntityData& e) const;
  void UpdateEventCursor(ACMIEntityData& e);
  void ApplyEntityEvent(ACMIEntityData& e, const TapeChainRecord& event, bool undo);

  void BuildEntityObjects();
  void BuildEntity(int index);
  void GiveEntityDrawable(ACMIEntityData& e);
  void LabelEntity(ACMIEntityData& e) const;
  void AddEntityExtras(ACMIEntityData& e, float firstTime);
  void BuildFeatures();
  void UpdateEntity(int index);
  void UpdateDataLabels(int index, ACMIEntityData& e) const;
  void MoveEntity(ACMIEntityData& e);
  void UpdateWingTrails(ACMIEntityData& e);
  void UpdateMissileTrail(ACMIEntityData& e);
  void CutTrail(DrawableTrail* trail) const;
  // +1 moving forward, -1 backward, 0 standing.
  int PlayDirection() const;
  void Show(DrawableObject* drawable) const;
  void Hide(DrawableObject* drawable) const;

  void UpdateActiveEvents();
  void AdvanceEventsByStart();
  void AdvanceEventsByEnd();
  void ActivateEvent(const TapeGeneralEvent& event, float elapsed);
  void DeactivateEvent(int number);
  void DeactivateAll();
  // Whether a running event is an effect (placed step by step, unlike a tracer) that started less
  // than kLongestSteppedEffect ago.
  bool EffectRunning() const;
  void PlaceTracer(ActiveEvent& active) const;

  void AdvanceFeatureEvents();
  void ApplyFeatureStatus(int feature, int status);
  int FeatureVisualId(int feature) const;
  int NeighbourStatus(int feature, int slotOffset) const;
  DrawableObject* FeatureContainer(int feature);

  MappedFile file_;
  TapeRecords records_;
  std::vector<ACMIEntityData> entities_;
  std::vector<ACMIFeatureData> features_;
  std::vector<FlightCallsignEntry> callsigns_;
  bool hasCallsigns_ = false;
  bool fontsLoaded_ = false;
  RenderOTW* renderer_ = nullptr;
  RViewPoint* viewpoint_ = nullptr;
  Clock clock_ = nullptr;

  // General events: the start cursor (an event number, -1 before the first), the end-index cursor
  // (-1 before the first entry) and the feature-event cursor (-1 before the first).
  int32_t startCursor_ = -1, endCursor_ = -1, featureCursor_ = -1;
  std::vector<ActiveEventPtr> activeByNumber_;
  ActiveEvent* activeHead_ = nullptr;

  float now_ = 0, rate_ = 0, acceleration_ = 0, maxRate_ = 4.0f;
  float lastStep_ = 0, lastFrameStep_ = 0;
  uint32_t lastRealMs_ = 0;
  bool haveRealTime_ = false;
  int32_t paused_ = 1, startPending_ = 0, seeking_ = 0, smallStep_ = 0;
  int32_t wingTrails_ = 0, wingTrailLength_ = 250;
  float objectScale_ = 1.0f;
};

// The label colour of a team colour index; the default colour for an index outside the table.
uint32_t TapeTeamColour(int32_t index);
