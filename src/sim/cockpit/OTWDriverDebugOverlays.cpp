// The AI and network debug overlays of the out-the-window view: labels with the flights' ids,
// tactics, targets and motion, lines from the vehicles to their targets and leaders, a sphere
// around the camera and the other sessions' cameras.
#include "sim/cockpit/OTWDriverDebugOverlays.h"

#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitTactics.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Sensor.h"
#include "sim/cockpit/OTWDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/Vu.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace debugoverlay {

namespace {

// Indexed by sensor type, so the order must match sensorState and sensorTime.
constexpr const char* kSensorNames[SimTargetLocalData::kSensorTypes] = {"IRST", "Rdr", "RWR", "Vis", "HTS", "TgtPod",
                                                                        "RdrHmg"};
// The highest tactic number that still gets a name.
constexpr int kLastAirTactic = 12;

}  // namespace

// Lists the sensors that hold a target, each name with a space in front, so the result can be
// appended as it is.
std::string SensorNames(const SimTargetLocalData& data, uint32_t now) {
  std::string names;
  for (int i = 0; i < SimTargetLocalData::kSensorTypes; ++i) {
    const int level = data.sensorState[i];
    if (level <= 0) continue;
    const bool tracking = level > 1;
    // Matters for level 1 only, as higher levels are listed whatever their age. At level 1 the
    // limit is 6000 x 2 = 12000, so a contact 11999 old is listed and one 12000 old is not.
    const bool recent = now - data.sensorTime[i] < 6000u * static_cast<uint32_t>(level + 1);
    if (tracking || recent) names += std::string(" ") + kSensorNames[i];
  }
  return names;
}

// The range is checked before the name is looked up, so a stray number gives a visible marker in
// the label.
std::string AirTacticText(int tactic) {
  if (tactic < 0 || tactic > kLastAirTactic) return " ATACTIC_INVALID";
  return std::string(" ") + TacticName(tactic);
}

// The tests are ordered: the player's style wins over the relation, and the relation over the team
// flag. The lift is added to z, which grows downwards, so -20 draws the line above the aircraft
// and 20 below it, which keeps opposing lines apart.
TargetLine TargetLineStyle(bool player, int relation, uint16_t teamFlags) {
  if (player) return {0xff00ffffu, 0.0f};
  if (relation > 3) return {0xff0000ffu, -20.0f};
  return {(teamFlags & 4u) != 0 ? 0xff99ffffu : 0xffff0000u, 20.0f};
}

// Tests in the same order as TargetLineStyle, with other shades, so that a waypoint line can be
// told from a target line.
uint32_t WaypointLineColour(bool player, int relation, uint16_t teamFlags) {
  if (player) return 0xff00b0ffu;
  if (relation > 3) return 0xff9980ffu;
  return (teamFlags & 4u) != 0 ? 0xff70d0ffu : 0xffff9999u;
}

// The caller provides 3 x kSphereRows x kSphereColumns floats, stored row by row. The radius is
// 100: row 0 is the pole (0, 0, 100) for every column, and row 18, column 0 is 90 degrees down
// from it, at (0, 100, 0).
void BuildLockSphere(float* points) {
  constexpr double kStep = 3.14159265358979 / 36.0;  // 5 degrees
  for (int row = 0; row < kSphereRows; ++row) {
    const double lat = row * kStep;
    for (int column = 0; column < kSphereColumns; ++column) {
      const double lon = column * kStep;
      float* p = points + 3 * (row * kSphereColumns + column);
      p[0] = static_cast<float>(100.0 * std::sin(lat) * std::sin(lon));
      p[1] = static_cast<float>(100.0 * std::sin(lat) * std::cos(lon));
      p[2] = static_cast<float>(100.0 * std::cos(lat));
    }
  }
}

}  // namespace debugoverlay

using namespace debugoverlay;

namespace {

// Degrees in a radian.
constexpr double kDegrees = 57.2957795;
constexpr int kAimedMode = 4;

// The target chosen by the vehicle's brain, which is not looked up in the mover's own target list.
// Null for an object without a brain.
SimTargetEntry* CurrentTargetOf(const SimBaseClass* object) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object);
  return vehicle != nullptr && vehicle->theBrain != nullptr ? vehicle->theBrain->targetEntry : nullptr;
}

const char* ClassNameOf(const VuEntity* entity) {
  // Entity types are numbered from VU_LAST_ENTITY_TYPE upwards, while the class table starts at 0.
  const char* name = GetClassName(entity->Type() - VU_LAST_ENTITY_TYPE);
  // An empty string in place of null, because callers build strings from the result directly.
  return name != nullptr ? name : "";
}

// A team out of range or without data has no flags, so each flag test on the result fails.
uint16_t TeamFlagsOf(int team) {
  return team >= 0 && team < kNumTeams && TeamInfo[static_cast<size_t>(team)] != nullptr
             ? TeamInfo[static_cast<size_t>(team)]->GetFlags()
             : 0;
}

double Speed(const VuEntity* entity) {
  return std::sqrt(entity->XDelta() * entity->XDelta() + entity->YDelta() * entity->YDelta() +
                   entity->ZDelta() * entity->ZDelta());
}

// Brings negative angles up: a yaw of -1.5708 is -90 degrees and becomes 270. Angles of 360 or
// more are left as they are.
double Heading(const VuEntity* entity) {
  double heading = entity->Yaw() * kDegrees;
  while (heading < 0.0) heading += 360.0;
  return heading;
}

void Line3D(RenderOTW* r, double ax, double ay, double az, double bx, double by, double bz) {
  const double a[3] = {ax, ay, az}, b[3] = {bx, by, bz};
  r->Render3DLine(a, b);
}

// Starts with the class name and adds one part per bit that is set. A part whose data is absent,
// such as the id of an object without a campaign object, is left out and the rest still appears.
std::string FlightLabel(const SimBaseClass* object, int bits) {
  std::string label = ClassNameOf(object);
  char part[96];
  const VortanEntity* flight = object->GetCampaignObject();
  if ((bits & kLabelId) != 0 && flight != nullptr) {
    std::snprintf(part, sizeof part, " %d", static_cast<int>(flight->Id().num));
    label += part;
  }
  if ((bits & kLabelTactic) != 0) {
    // The cast gives null for a null flight as well, so no separate test is needed.
    const auto* unit = dynamic_cast<const UnitClass*>(flight);
    if (unit != nullptr) label += AirTacticText(unit->GetTactic());
  }
  if ((bits & kLabelTarget) != 0) {
    const SimTargetEntry* target = CurrentTargetOf(object);
    if (target != nullptr && target->BaseData() != nullptr) {
      std::snprintf(part, sizeof part, " tgtID=%d", static_cast<int>(target->BaseData()->Id().num));
      label += part;
    }
  }
  if ((bits & kLabelMotion) != 0) {
    // z grows downwards, so the sign is turned for the altitude: z = -5000 shows alt=5000.
    std::snprintf(part, sizeof part, " Spd=%.0f yaw=%.0f alt=%.0f", Speed(object), Heading(object), -object->ZPos());
    label += part;
  }
  return label;
}

void SetDrawableLabel(SimDrawable* drawable, const std::string& text) {
  if (drawable != nullptr) drawable->SetLabel(text.c_str());
}

std::string TargetLabel(const VuEntity* target, const SimTargetLocalData& data, bool compressedAircraft) {
  const char* format = compressedAircraft
                           ? "%s tht=%.0f tgt=%.0f mar=%.2f ataFrom=%.0f, ata=%.0f, azFrom=%.0f az=%.0f %s"
                           : "%s tht=%.0f tgt=%.0f mar=%.2f ataFrom=%.0f ata=%.0f, azFrom=%.0f az=%.0f %s";
  char label[256];
  // Angles are shown in degrees and the range in nautical miles of 6076 ft: 12152 gives mar=2.00.
  // A label longer than 255 characters is cut.
  std::snprintf(label, sizeof label, format, ClassNameOf(target), data.elFrom * kDegrees, data.el * kDegrees,
                data.range / 6076.0, data.ataFrom * kDegrees, data.ata * kDegrees, data.azFrom * kDegrees,
                data.az * kDegrees, SensorNames(data, vuxGameTime.load()).c_str());
  return label;
}

}  // namespace

// Works in two passes: first a flight label for each airplane, then, with the target bit, a
// geometry label for each target of the viewed object. The second pass must come last, as it
// replaces labels set by the first.
void OTWDriverClass::ShowAIDebugText() {
  const int bits = g_nShowDebugLabels;
  if (!g_bActivateDebugStuff || (bits & kLabelBits) == 0 || SimDriver.SimDcomb == nullptr) return;
  VuHashIterator objects(SimDriver.SimDcomb);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    auto* object = dynamic_cast<SimBaseClass*>(entity);
    // Objects without a drawable have nothing to carry a label.
    if (object == nullptr || object->Drawable() == nullptr || !object->IsAirplane()) continue;
    SetDrawableLabel(object->Drawable(), FlightLabel(object, bits));
  }
  if ((bits & kLabelTarget) == 0) return;
  // The second pass needs a mover in view, because the target list belongs to it.
  const auto* viewed = dynamic_cast<const SimMoverClass*>(viewObject);
  if (viewed == nullptr) return;
  const bool compressed = gTimeCompression.load() > 1;
  for (const SimTargetEntry* entry = viewed->targetList; entry != nullptr; entry = entry->next) {
    auto* target = dynamic_cast<SimBaseClass*>(entry->BaseData());
    // An entry can lack its base object or its local data; both are needed for the label.
    if (target == nullptr || target->Drawable() == nullptr || entry->LocalData() == nullptr) continue;
    SetDrawableLabel(target->Drawable(), TargetLabel(target, *entry->LocalData(), compressed && target->IsAirplane()));
  }
}

// The points are computed on the first call and kept, relative to the centre, so later calls only
// add the present centre.
void OTWDriverClass::DrawLockSphere() {
  // The state goes from 0, not built, through 1, being built, to 2, ready; only 2 is drawn.
  if (lockSphereState == 0) {
    lockSphereState = 1;
    lockSphere.assign(static_cast<size_t>(3 * kSphereRows * kSphereColumns), 0.0f);
    BuildLockSphere(lockSphere.data());
    lockSphereState = 2;
  }
  if (lockSphereState != 2 || renderer == nullptr) return;
  double centre[3] = {focusPoint[0], focusPoint[1], focusPoint[2]};
  // In the cockpit the camera sits at the eye and not at the focus point, so the sphere is moved
  // there too.
  if (InCockpit()) {
    for (int i = 0; i < 3; ++i) centre[i] += cameraOffset[i];
  }
  renderer->SetColor(0xff00ff00u);
  const auto point = [&](int row, int column, double out[3]) {
    // The remainder joins the last column to column 0 and closes each ring; without it the index
    // would run on into the next row.
    const float* p = &lockSphere[static_cast<size_t>(3 * (row * kSphereColumns + column % kSphereColumns))];
    for (int i = 0; i < 3; ++i) out[i] = centre[i] + p[i];
  };
  for (int row = 0; row < kSphereRows; ++row) {
    for (int column = 0; column < kSphereColumns; ++column) {
      double a[3], b[3];
      point(row, column, a);
      point(row, column + 1, b);
      renderer->Render3DLine(a, b);
      // The last row has no row below it to connect to.
      if (row + 1 < kSphereRows) {
        point(row + 1, column, b);
        renderer->Render3DLine(a, b);
      }
    }
  }
}

// Nothing is drawn unless the debug switch is on and at least one bit is set. One walk of the
// object list then serves all line kinds, each with its own bit and conditions.
void OTWDriverClass::DrawLockLines() {
  const int bits = g_nShowLockLines;
  if (!g_bActivateDebugStuff || bits == 0) return;
  if ((bits & kLinesSphere) != 0) DrawLockSphere();
  if (renderer != nullptr && SimDriver.SimDcomb != nullptr &&
      (bits & (kLinesTargets | kLinesGround | kLinesGroundMarked | kLinesSensors | kLinesWaypoints | kLinesLeaders)) != 0) {
    const VuEntity* player = SimDriver.PlayerEntity();
    VuHashIterator objects(SimDriver.SimDcomb);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      auto* object = dynamic_cast<SimBaseClass*>(entity);
      // Sleeping objects get no lines of any kind.
      if (object == nullptr || !object->IsAwake()) continue;
      const SimTargetEntry* target = CurrentTargetOf(object);
      if ((bits & kLinesTargets) != 0 && object->IsAirplane() && object->Drawable() != nullptr && target != nullptr &&
          target->BaseData() != nullptr) {
        const VuEntity* aimed = target->BaseData();
        const auto* aimedGame = dynamic_cast<const VortanEntity*>(aimed);
        // A target without a country counts as relation 0, so the line's colour then depends on
        // the team flag.
        const int relation = aimedGame != nullptr ? GetCountryRelations(object->GetCountry(), aimedGame->GetCountry()) : 0;
        const TargetLine style = TargetLineStyle(entity == player, relation, TeamFlagsOf(object->GetTeam()));
        renderer->SetColor(style.colour);
        // Both ends get the same lift, so the line stays parallel to the true one.
        Line3D(renderer, object->XPos(), object->YPos(), object->ZPos() + style.lift, aimed->XPos(), aimed->YPos(),
               aimed->ZPos() + style.lift);
      }
      if ((bits & kLinesTargets) != 0 && object->IsAirplane() && object->Drawable() != nullptr) DrawAimSquare(object);
      if ((bits & kLinesSensors) != 0) DrawSensorLines(object);
      // Waypoint lines need a running simulation and an active display, unlike the other kinds.
      if ((bits & kLinesWaypoints) != 0 && simRunning.load() != 0 && displayInactive == 0) DrawWaypointLine(object, bits);
      if ((bits & kLinesLeaders) != 0) DrawLeaderLine(object);
      // Either of the two ground bits brings up the same line.
      if ((bits & (kLinesGround | kLinesGroundMarked)) != 0 && object->IsGroundVehicle() && target != nullptr &&
          target->BaseData() != nullptr) {
        const VuEntity* aimed = target->BaseData();
        renderer->SetColor(0xff0000ffu);
        Line3D(renderer, object->XPos(), object->YPos(), object->ZPos(), aimed->XPos(), aimed->YPos(), aimed->ZPos());
      }
    }
  }
  // Depends on its own setting and not on a bit, yet the early return above still applies: with no
  // bits set the cameras are not drawn either.
  if (g_nNetGFX != 0) DrawSessionCameras();
}

void OTWDriverClass::DrawSensorLines(const SimBaseClass* object) {
  const auto* mover = dynamic_cast<const SimMoverClass*>(object);
  if (mover == nullptr || renderer == nullptr) return;
  for (int i = 0; i < mover->SensorCount(); ++i) {
    const auto* sensor = dynamic_cast<const SensorClass*>(mover->Sensor(i));
    if (sensor == nullptr) continue;
    // The seeker angles are relative to the body, so the body's yaw and pitch are added to get a
    // direction in the world.
    const double yaw = mover->Yaw() + sensor->SeekerAz(), pitch = mover->Pitch() + sensor->SeekerEl();
    constexpr double kLength = 100.0;
    const int kind = sensor->Type();
    renderer->SetColor(kind == 0 ? 0xff0088ffu : kind == 1 || kind == 2 ? 0xff00ff00u : 0xffffff00u);
    // The line is 100 long. At a pitch of 30 degrees it covers 86.6 on the level and ends 50
    // higher, which is 50 less in z.
    Line3D(renderer, mover->XPos(), mover->YPos(), mover->ZPos(),
           mover->XPos() + kLength * std::cos(pitch) * std::cos(yaw), mover->YPos() + kLength * std::cos(pitch) * std::sin(yaw),
           mover->ZPos() - kLength * std::sin(pitch));
  }
}

// Draws to the current waypoint, for airplanes that have one.
void OTWDriverClass::DrawWaypointLine(const SimBaseClass* object, int bits) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object);
  if (vehicle == nullptr || !vehicle->IsAirplane() || vehicle->curWaypoint == nullptr || renderer == nullptr) return;
  const uint16_t flags = TeamFlagsOf(vehicle->GetTeam());
  // With this bit set, only vehicles of teams with flag 4 keep their line.
  if ((bits & kLinesWaypointsOwnTeams) != 0 && (flags & 4u) == 0) return;
  const auto* player = dynamic_cast<const VortanEntity*>(static_cast<VuEntity*>(SimDriver.PlayerEntity()));
  // Relation to the player's country; without a player it is 0 and the team flag decides the
  // colour.
  const int relation = player != nullptr ? GetCountryRelations(vehicle->GetCountry(), player->GetCountry()) : 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  vehicle->curWaypoint->GetLocation(&x, &y, &z);
  // Both sides are compared as the same base type, so the test is true exactly when the vehicle is
  // the player. Without a player it is false.
  renderer->SetColor(WaypointLineColour(static_cast<const VortanEntity*>(vehicle) == player, relation, flags));
  Line3D(renderer, vehicle->XPos(), vehicle->YPos(), vehicle->ZPos(), x, y, z);
}

// The 200 ft square at the point a brain in mode 4 aims at.
void OTWDriverClass::DrawAimSquare(const SimBaseClass* object) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object);
  const auto* brain = vehicle != nullptr ? dynamic_cast<const DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
  // trackX, trackY and trackZ are drawn only in this mode. The square takes the colour set last,
  // as none is set here.
  if (brain == nullptr || brain->curMode != kAimedMode || renderer == nullptr) return;
  // h is half the side; the four lines join the corners in turn, all at the height of the aim
  // point.
  const double x = brain->trackX, y = brain->trackY, z = brain->trackZ, h = 100.0;
  Line3D(renderer, x - h, y - h, z, x + h, y - h, z);
  Line3D(renderer, x + h, y - h, z, x + h, y + h, z);
  Line3D(renderer, x + h, y + h, z, x - h, y + h, z);
  Line3D(renderer, x - h, y + h, z, x - h, y - h, z);
}

// The leader of a mover: the first vehicle of its campaign unit.
void OTWDriverClass::DrawLeaderLine(const SimBaseClass* object) {
  // Dead objects and those that are not movers have no line to a leader.
  if (dynamic_cast<const SimMoverClass*>(object) == nullptr || object->IsDead() || renderer == nullptr) return;
  const auto* unit = dynamic_cast<const CampBaseClass*>(object->GetCampaignObject());
  VuLinkedList* components = unit != nullptr ? unit->GetComponentList() : nullptr;
  if (components == nullptr) return;
  VuListIterator members(components);
  const VuEntity* leader = members.GetFirst();
  // The first vehicle is the leader itself and would get a line of no length.
  if (leader == nullptr || leader == static_cast<const VuEntity*>(object)) return;
  renderer->SetColor(0xffffffffu);
  Line3D(renderer, object->XPos(), object->YPos(), object->ZPos(), leader->XPos(), leader->YPos(), leader->ZPos());
}

// Joins the view object to each camera of each session in the local session's game, with one
// colour for the local session and another for the rest.
void OTWDriverClass::DrawSessionCameras() {
  if (renderer == nullptr || viewObject == nullptr || vuLocalSessionEntity == nullptr) return;
  VuGameEntity* game = vuLocalSessionEntity->Game();
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VuSessionEntity*>(entity);
    if (session == nullptr) continue;
    const bool local = session == static_cast<VuSessionEntity*>(vuLocalSessionEntity);
    for (int slot = 0; slot < session->CameraCount(); ++slot) {
      const VuEntity* camera = session->Camera(slot);
      // A session can have empty camera slots.
      if (camera == nullptr) continue;
      renderer->SetColor(local ? 0xff00ffffu : 0xffff0000u);
      // Adding 50 to z puts both ends 50 lower, so the line does not start inside the view object.
      Line3D(renderer, viewObject->XPos(), viewObject->YPos(), viewObject->ZPos() + 50.0, camera->XPos(), camera->YPos(),
             camera->ZPos() + 50.0);
      // Slot 0 gets the line alone. Cameras in later slots are also marked with a level cross, 100
      // from end to end on each axis.
      if (slot == 0) continue;
      Line3D(renderer, camera->XPos() - 50.0, camera->YPos(), camera->ZPos(), camera->XPos() + 50.0, camera->YPos(),
             camera->ZPos());
      Line3D(renderer, camera->XPos(), camera->YPos() - 50.0, camera->ZPos(), camera->XPos(), camera->YPos() + 50.0,
             camera->ZPos());
    }
  }
}
