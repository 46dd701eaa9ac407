// The threat layer: one kind of threat circles at a time, painted into the picture's overlay as
// a tint of the kind's colour.
#include "campaign/entities/CampBase.h"
#include "campaign/teams/TeamRelations.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The overlay colours of the kinds 1, 2, 4, 8 (0x00BBGGRR).
constexpr uint32_t kThreatColours[C_Map::kThreatKinds] = {0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF0000};
// Circles are kept in campaign grid cells; a picture pixel is half a cell.
constexpr float kPixelsPerCell = 2.0f;

}  // namespace

void C_Map::ShowThreats(uint32_t bit) {
  if (window_ != nullptr) window_->RefreshWindow();
  threatMask_ = bit;
  const uint32_t start = platform::GetTickCount();
  platform::DebugOutputF("Start at %1ld...", static_cast<long>(start));
  if (window_ != nullptr) {
    C_WindowLock lock(window_);
    for (Team& team : teams_) {
      if (team.threats == nullptr) continue;
      for (int k = 0; k < kThreatKinds; ++k) {
        if ((threatMask_ & (1u << k)) == 0 || team.threats->shown[k]) continue;
        team.threats->shown[k] = true;
        team.threats->lists[k]->SetFlagBitOff(C_BIT_INVISIBLE);
      }
    }
  }
  const int kind = ThreatIndex(bit);
  if (kind < 0 || picture_ == nullptr) {
    platform::DebugOutputF("Total time=%1ld\n", static_cast<long>(platform::GetTickCount() - start));
    if (window_ != nullptr) window_->RefreshWindow();
    dirty_ |= kDirtyPicture;
    return;
  }
  picture_->BuildShades(kThreatColours[kind]);
  picture_->ClearOverlay();
  if (uint8_t* overlay = picture_->GetOverlay(); overlay != nullptr) {
    const int32_t width = PictureWidth(), height = PictureHeight();
    C_WindowLock lock(window_);
    for (Team& team : teams_) {
      if (team.threats == nullptr || !team.threats->shown[kind]) continue;
      team.threats->lists[kind]->FillCoverage(reinterpret_cast<int8_t*>(overlay), width, height, kPixelsPerCell);
    }
    picture_->SetOverlayOn(true);
  }
  platform::DebugOutputF("Total time=%1ld\n", static_cast<long>(platform::GetTickCount() - start));
  if (window_ != nullptr) window_->RefreshWindow();
  dirty_ |= kDirtyPicture;
}

void C_Map::HideThreats(uint32_t bits) {
  for (Team& team : teams_) {
    if (team.threats == nullptr) continue;
    for (int k = 0; k < kThreatKinds; ++k) {
      if ((bits & (1u << k)) == 0) continue;
      team.threats->shown[k] = false;
      team.threats->lists[k]->SetFlagBitOn(C_BIT_INVISIBLE);
    }
  }
  threatMask_ &= ~bits;
  if (picture_ != nullptr) picture_->SetOverlayOn(false);
  dirty_ |= kDirtyPicture;
}

void C_Map::ResetThreatOverlay() {
  if (picture_ != nullptr) picture_->AllocOverlay();
}

namespace {

constexpr int kAtWar = 5, kAllied = 1;
constexpr int kGroundMove = 4, kAirMove = 5;  // the movement kinds the rings are drawn for
constexpr float kCellsPerRadarFoot = 0.0003048f;

bool Qualifies(CampBaseClass& entity, int viewingTeam) {
  if (viewingTeam < 0) return GetRelations(gMapPlayerTeam, entity.GetTeam()) == kAtWar;
  const int relation = GetRelations(viewingTeam, entity.GetTeam());
  return (relation == kAtWar && gMapThreatSide == 0) || (relation == kAllied && gMapThreatSide == 1);
}

// Ranges in grid cells: A (weapons) and B (detection) against ground and air movers.
struct ThreatRanges {
  int aGround = 0, aAir = 0, bGround = 0, bAir = 0;
};

ThreatRanges RangesOf(CampBaseClass& entity, int viewingTeam) {
  ThreatRanges r;
  if (entity.IsObjective()) {
    if (!entity.HasRadarArcs()) return r;
    r.aGround = entity.GetClassWeaponRange(kGroundMove);
    r.aAir = entity.GetClassWeaponRange(kAirMove);
  } else if (entity.IsBattalion()) {
    // A team knows where its own battalions are; others' it must have spotted.
    if (viewingTeam >= 0 && entity.GetTeam() != viewingTeam && !entity.IsSpottedBy(static_cast<uint8_t>(viewingTeam))) {
      return r;
    }
    r.aGround = entity.GetClassWeaponRange(kGroundMove);
    r.aAir = entity.GetClassWeaponRange(kAirMove);
    r.bGround = entity.GetDetectionRange(kGroundMove);
    r.bAir = entity.GetDetectionRange(kAirMove);
  }
  return r;
}

// The range of each list: 3 plain (A, air), 2 sectors (A, ground), 1 plain (B, air), 0 sectors (B, ground).
std::array<int, C_Map::kThreatKinds> ListRanges(const ThreatRanges& r) { return {r.bGround, r.bAir, r.aGround, r.aAir}; }

bool Sectored(int list) { return list == 0 || list == 2; }

// A sector is the range, or the entity's radar reach there when that is shorter.
int32_t SectorRadius(CampBaseClass& entity, int sector, int32_t range) {
  const int arcs = entity.GetNumberOfArcs();
  if (!entity.HasRadarArcs() || arcs <= 0) return range;
  const auto radar = static_cast<int32_t>(entity.GetArcRange(sector * arcs / CircleRecord::kSectors) * kCellsPerRadarFoot);
  return radar > 0 && radar < range ? radar : range;
}

}  // namespace

void C_Map::PlaceCircles(CampBaseClass& entity, int viewingTeam, MapThreatRecord& record) {
  const int team = IconTeamIndex(entity.GetTeam());
  if (team < 0 || team >= kTeams || teams_[team].threats == nullptr) return;
  const std::array<int, kThreatKinds> ranges = ListRanges(RangesOf(entity, viewingTeam));
  int16_t gx = 0, gy = 0;
  entity.GetLocation(&gx, &gy);
  const int32_t cellsHigh = static_cast<int32_t>(heightFeet_ / (2.0f * kFeetPerPixel));
  const int32_t id = entity.GetCampID();
  for (int list = 0; list < kThreatKinds; ++list) {
    C_CircleList& circles = *teams_[team].threats->lists[list];
    const int32_t range = ranges[list];
    if (range == 0) {
      circles.RemoveCircle(id);
      record.circles[list] = nullptr;
      continue;
    }
    CircleRecord* circle = circles.FindCircle(id);
    if (circle == nullptr) {
      circles.AddCircle(id, Sectored(list) ? C_CircleList::kSectored : C_CircleList::kDisc, gx, cellsHigh - gy, range);
      circle = circles.FindCircle(id);
    }
    if (circle != nullptr) {
      circle->x = gx;
      circle->y = cellsHigh - gy;
    }
    if (circle != nullptr && Sectored(list)) {
      for (int s = 0; s < CircleRecord::kSectors; ++s) circles.SetSectorRadius(id, s, SectorRadius(entity, s, range));
    } else if (circle != nullptr) {
      circle->radius.fill(range);
    }
    record.circles[list] = circle;
  }
}

C_Map::MapThreatRecord C_Map::AddThreatCircles(CampBaseClass* entity, int viewingTeam) {
  MapThreatRecord record;
  if (entity == nullptr || !Qualifies(*entity, viewingTeam)) return record;
  PlaceCircles(*entity, viewingTeam, record);
  return record;
}

void C_Map::UpdateThreatCircles(CampBaseClass* entity, int viewingTeam, MapThreatRecord* record) {
  if (entity == nullptr || record == nullptr) return;
  if (Qualifies(*entity, viewingTeam)) {
    PlaceCircles(*entity, viewingTeam, *record);
    return;
  }
  // No longer a threat of the side shown (its relation or the side changed): its rings go.
  for (CircleRecord*& circle : record->circles) {
    if (circle != nullptr && circle->owner != nullptr) circle->owner->RemoveCircle(circle->id);
    circle = nullptr;
  }
}
