// ACMITapePlayer: the sim objects and drawables of the recorded entities, moved, labelled, shown
// and hidden each frame.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "acmi/player/ACMITapePlayer.h"
#include "app/CommandLine.h"
#include "graphics/drawables/DrawableTapeObject.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/TeamLabelColours.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Builds a sim object and a drawable for every recorded entity, then moves, labels and shows or
// hides them each frame. BuildEntity gives an entity a first position and matrix; its drawable,
// label, trails and glow are then made from that state, so the order of those steps matters.
// UpdateEntities later interpolates each entity at now into its ACMIEntityData, and the label,
// movement and trail steps read the state from there. Drawables stay owned by the entity while
// Show and Hide move them in and out of the viewpoint's list.
constexpr int kChaffVisual = 986, kPlumeVisual = 672, kEjectedPilotVisual = 64;
constexpr int kFlare2D = 3, kGlow2D = 16;
constexpr float kFlareSize = 2.0f, kGlowSize = 8.0f;
constexpr int kEjectType = 9;
constexpr uint32_t kEjectedPilotColour = 0xFF00;
constexpr int32_t kFailureFlag = 0x20;
constexpr float kNauticalMilesPerFoot = 0.0001646f;
constexpr float kDegreesPerRadian = 57.29578f;


Tpoint PositionOf(const ACMIEntityData& e) { return {e.x, e.y, e.z}; }

// "%0.0f" followed by the unit, without printf's cost (six labels per aircraft and frame): the
// value correctly rounded to a whole number, as printf rounds it.
void SetRoundedLabel(DrawableTapeObject& model, int kind, float value, std::string_view unit) {
  // The number may fill at most 32 characters, which leaves 16 for the unit and the terminator;
  // the longest unit passed here, " ft radius", takes 10. A value with more digits than that fails
  // to convert and the label shows the unit alone.
  char text[48];
  const auto end = std::to_chars(text, text + 32, static_cast<double>(value), std::chars_format::fixed, 0);
  char* at = end.ec == std::errc() ? end.ptr : text;
  for (const char c : unit) *at++ = c;
  *at = '\0';
  // Most lines read the same from frame to frame: those keep their text and measured width.
  if (std::strcmp(model.DataLabel(kind), text) != 0) model.SetDataLabel(kind, text);
}

// Copies the object's matrix transposed, since the two sides store rows and columns the other way
// round: m[1] lands in out.m[3].
Pmatrix MatrixOf(const SimBaseClass& object) {
  const float* m = object.Dmx();
  Pmatrix out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out.m[3 * i + j] = m[j * 3 + i];
  }
  return out;
}

}  // namespace

uint32_t TapeTeamColour(int32_t index) {
  return TeamLabelColour(index);
}

// Callers pass pointers that may be null and call this every frame, so an object already in a
// display list is left alone rather than inserted twice.
void ACMITapePlayer::Show(DrawableObject* drawable) const {
  if (drawable != nullptr && viewpoint_ != nullptr && !drawable->InDisplayList()) viewpoint_->InsertObject(drawable);
}

void ACMITapePlayer::Hide(DrawableObject* drawable) const {
  if (drawable != nullptr && viewpoint_ != nullptr && drawable->InDisplayList()) viewpoint_->RemoveObject(drawable);
}

void ACMITapePlayer::BuildEntityObjects() {
  for (int i = 0; i < EntityCount(); ++i) BuildEntity(i);
  BuildFeatures();
}

void ACMITapePlayer::BuildEntity(int index) {
  ACMIEntityData& e = entities_[static_cast<size_t>(index)];
  TapeEntityRecord record;
  records_.Entity(index, &record);
  const auto type = static_cast<uint16_t>(record.type);
  if ((e.flags & kTapeFeature) != 0) {
    e.object = std::make_unique<SimFeatureClass>(type);
  } else {
    e.object = std::make_unique<SimBaseClass>(type);
    // The return value is not needed: an entity that does not exist at now still gets its current
    // record's values, so it has a place to be built at.
    Interpolate(index, &e.x, &e.y, &e.z, &e.yaw, &e.pitch, &e.roll, &e.speed, &e.turnRate, &e.turnRadius);
  }
  TapeChainRecord first;
  const bool hasFirst = records_.Position(e.positionCursor, &first);
  // The words a, b and c are raw 32 bits whose meaning depends on the table, so the bits are
  // reinterpreted, not converted: 0x3F800000 reads as 1.0.
  if (hasFirst && (e.flags & kTapeFeature) != 0) {
    // A feature is not interpolated: it stands where its record puts it.
    e.x = std::bit_cast<float>(first.a), e.y = std::bit_cast<float>(first.b), e.z = std::bit_cast<float>(first.c);
  }
  if (hasFirst) e.object->SetYPR(first.yaw, first.pitch, first.roll);
  e.object->SetPosition(e.x, e.y, e.z);
  // Must follow SetYPR and precede the two calls below, which copy the object's matrix into the
  // models they make.
  CalcTransformMatrix(e.object.get());
  GiveEntityDrawable(e);
  AddEntityExtras(e, hasFirst ? first.time : 0.0f);
}

// The kind flags are tested in order, so an entity carrying several takes the first match.
// Whatever is made is owned by e.drawable; the sim object only points at it.
void ACMITapePlayer::GiveEntityDrawable(ACMIEntityData& e) {
  SimBaseClass& object = *e.object;
  const Pmatrix matrix = MatrixOf(object);
  const ClassTableEntry* entry = GetClassEntry(object.Type());
  if ((e.flags & kTapeChaff) != 0) {
    auto* chaff = new DrawableBSP(MapVisId(kChaffVisual), PositionOf(e), matrix, 1.0f);
    chaff->SetLabel("", 0);
    e.drawable.reset(chaff);
  } else if ((e.flags & kTapeFlare) != 0) {
    e.drawable = std::make_unique<Drawable2D>(kFlare2D, kFlareSize, PositionOf(e));
  } else if ((e.flags & kTapeAircraft) != 0) {
    const int id = simdrawables::VisualIdFor(entry, object.Status());
    // UpdateDataLabels looks for this class, so only a drawable of this type gets the six data
    // lines.
    e.drawable = std::make_unique<DrawableTapeObject>(id, PositionOf(e), matrix, 1.0f);
  } else {
    CreateDrawableForObject(&object, 1.0f);
    // The object's own drawable comes as another base type, hence the cast across; the result is
    // null when none was made or it is not a DrawableObject.
    e.drawable.reset(dynamic_cast<DrawableObject*>(object.Drawable()));
    Hide(e.drawable.get());
    // The out-the-window display may have listed it; the tape shows it in its own view only.
    if (e.drawable != nullptr && e.drawable->ParentList() != nullptr) e.drawable->ParentList()->RemoveObject(e.drawable.get());
  }
  LabelEntity(e);
  // A fallback for an ejection type that got no drawable above. It comes after LabelEntity, so its
  // fixed text and colour are not replaced from the callsign table.
  if (e.drawable == nullptr && entry != nullptr && entry->Key(VU_TYPE) == kEjectType) {
    auto* pilot = new DrawableBSP(MapVisId(kEjectedPilotVisual), PositionOf(e), matrix, 1.0f);
    pilot->SetLabel("Ejected Pilot", kEjectedPilotColour);
    e.drawable.reset(pilot);
  }
  // Needed for the drawables made here directly, which the object does not know yet; null when
  // there is none.
  object.SetDrawable(dynamic_cast<SimDrawable*>(e.drawable.get()));
}

void ACMITapePlayer::LabelEntity(ACMIEntityData& e) const {
  auto* model = dynamic_cast<DrawableBSP*>(e.drawable.get());
  // With 4 callsigns, uids 0 to 3 are named, and uid 4 or -1 is not.
  if (model == nullptr || (e.flags & kTapeChaff) != 0) return;
  // Callsigns are read by uid: a uid outside the table gives no label (nor a colour).
  const bool named = hasCallsigns_ && e.uid >= 0 && e.uid < static_cast<int32_t>(callsigns_.size());
  const FlightCallsignEntry* entry = named ? &callsigns_[static_cast<size_t>(e.uid)] : nullptr;
  if ((e.flags & kTapeAircraft) != 0) {
    if (entry != nullptr) model->SetLabel(entry->callsign, TapeTeamColour(entry->colour));
    return;
  }
  // Other entities keep the text their model came with and take only the colour from the table. As
  // the text is read back from the model, a second call would append the suffix again.
  std::string text = model->LabelText();
  uint32_t colour = model->LabelColour();
  if (entry != nullptr) colour = TapeTeamColour(entry->colour);
  if ((e.flags & kFailureFlag) != 0 && gCommandLine.showMissileFailures) text += " Failure";
  model->SetLabel(text.c_str(), colour);
}

// Sets the trail's time window from the first record: a missile first recorded at 40 s has 40 to
// 160 s, a flare 40 to 43 s. Aircraft leave e.trail empty and use the wing trail pair instead.
void ACMITapePlayer::AddEntityExtras(ACMIEntityData& e, float firstTime) {
  const Tpoint at = PositionOf(e);
  if ((e.flags & kTapeMissile) != 0) {
    e.trail = std::make_unique<DrawableTrail>(2);
    e.plume = std::make_unique<DrawableBSP>(MapVisId(kPlumeVisual), at, MatrixOf(*e.object), 1.0f);
    e.trailStart = firstTime;
    e.trailEnd = firstTime + 120.0f;
  } else if ((e.flags & kTapeFlare) != 0) {
    e.trail = std::make_unique<DrawableTrail>(2);
    e.trailStart = firstTime;
    e.trailEnd = firstTime + 3.0f;
    e.glow = std::make_unique<Drawable2D>(kGlow2D, kGlowSize, at);
  } else if ((e.flags & kTapeAircraft) != 0) {
    e.wingTrails[0] = std::make_unique<DrawableTrail>(12);
    e.wingTrails[1] = std::make_unique<DrawableTrail>(13);
    e.wingTrailCount = 0;
  }
  if (e.trail) e.trail->SetKeepPoints(true);
}

void ACMITapePlayer::UpdateEntities() {
  if (!IsLoaded()) return;
  for (int i = 0; i < EntityCount(); ++i) UpdateEntity(i);
  // Cleared only after all entities are updated, so a second call without a new step in between
  // finds no movement left over.
  lastStep_ = 0;
}

void ACMITapePlayer::UpdateEntity(int index) {
  ACMIEntityData& e = entities_[static_cast<size_t>(index)];
  const int inRange =
      Interpolate(index, &e.x, &e.y, &e.z, &e.yaw, &e.pitch, &e.roll, &e.speed, &e.turnRate, &e.turnRadius);
  if (inRange == 0) {
    Hide(e.drawable.get());
    // The trail is cut only when now lies before its start. For a missile recorded from 40 to 55
    // s, the trail is left as it is at 70 s and removed at 39 s.
    if (e.trail && now_ < e.trailStart) {
      CutTrail(e.trail.get());
      Hide(e.trail.get());
    }
    // Without its missile the exhaust plume would hang where the missile ended.
    Hide(e.plume.get());
    Hide(e.glow.get());
    return;
  }
  // The drawable may have a scale of its own, so the factor applied last is divided out first:
  // going from 2 to 4 turns a drawable at 2 into 2 * 4 / 2 = 4, not 8. The object scale must
  // therefore not be 0.
  if (e.drawable && e.appliedScale != objectScale_) {
    e.drawable->SetScale(e.drawable->Scale() * objectScale_ / e.appliedScale);
    e.appliedScale = objectScale_;
  }
  if ((e.flags & kTapeAircraft) != 0) UpdateDataLabels(index, e);
  MoveEntity(e);
  Show(e.drawable.get());
  if (e.glow) {
    e.glow->SetPosition(PositionOf(e));
    Show(e.glow.get());
  }
  if ((e.flags & kTapeAircraft) != 0 && wingTrails_ != 0) UpdateWingTrails(e);
  if (e.trail) UpdateMissileTrail(e);
}

void ACMITapePlayer::UpdateDataLabels(int index, ACMIEntityData& e) const {
  auto* model = dynamic_cast<DrawableTapeObject*>(e.drawable.get());
  if (model == nullptr) return;
  // Stays 0 without a radar target, and the line then reads "0 Rng".
  float range = 0.0f;
  const int target = GetRadarTarget(index);
  if (target >= 0) {
    float x, y, z, yaw, pitch, roll, speed, rate, radius;
    Interpolate(target, &x, &y, &z, &yaw, &pitch, &roll, &speed, &rate, &radius);
    // Level distance only, height left out: 60760 ft gives about 10 nautical miles.
    range = std::sqrt((x - e.x) * (x - e.x) + (y - e.y) * (y - e.y)) * kNauticalMilesPerFoot;
  }
  SetRoundedLabel(*model, DrawableTapeObject::kRange, range, " Rng");
  float heading = e.yaw * kDegreesPerRadian;
  // Yaw may be negative, and a heading is shown from 0 up: -90 becomes 270.
  if (heading < 0.0f) heading += 360.0f;
  SetRoundedLabel(*model, DrawableTapeObject::kHeading, heading, " deg");
  // z points down, so height is its negative: z = -15000 reads "15000 ft".
  SetRoundedLabel(*model, DrawableTapeObject::kAltitude, -e.z, " ft");
  SetRoundedLabel(*model, DrawableTapeObject::kSpeed, CalcKIAS(e.speed, -e.z), " kts");
  SetRoundedLabel(*model, DrawableTapeObject::kTurnRate, e.turnRate, " deg/s");
  SetRoundedLabel(*model, DrawableTapeObject::kTurnRadius, e.turnRadius, " ft radius");
}

void ACMITapePlayer::MoveEntity(ACMIEntityData& e) {
  SimBaseClass& object = *e.object;
  object.SetPosition(e.x, e.y, e.z);
  object.SetYPR(e.yaw, e.pitch, e.roll);
  // The angles come from the tape each frame, so the object is given no turning motion of its own.
  object.SetRotationRates(0.0f, 0.0f, 0.0f);
  CalcTransformMatrix(&object);
  if ((e.flags & kTapeFlare) != 0) {
    if (auto* flare = dynamic_cast<Drawable2D*>(e.drawable.get())) flare->SetPosition(PositionOf(e));
  } else if (auto* model = dynamic_cast<DrawableBSP*>(e.drawable.get())) {
    // A model needs the orientation too, taken from the matrix just calculated; the other kinds of
    // drawable take a position only.
    model->Update(PositionOf(e), MatrixOf(object));
  } else if (e.drawable) {
    e.drawable->SetPosition(PositionOf(e));
  }
}

// Takes out the main drawable only, not a trail, plume or glow, and the next UpdateEntities shows
// it again if the entity exists at now.
void ACMITapePlayer::HideEntity(int index) {
  if (index < 0 || index >= EntityCount()) return;
  Hide(entities_[static_cast<size_t>(index)].drawable.get());
}
