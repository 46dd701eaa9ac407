/*
 * Manages the icons of a map layer: it finds their images, builds their labels and converts world
 * positions to 16-bit screen positions. The table icons_ owns the entries, while order_, hit_,
 * over_ and the attached layers hold plain pointers to them, so these must let go before an entry
 * is freed. Call Setup for the table and load the image sets before adding icons. World positions
 * are kept beside the screen ones, so a change of scale starts again from exact values.
 */
#include "ui/controls/map/C_MapIcon.h"

#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "campaign/core/CampaignCore.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/map/C_TargetIconList.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/LocalSession.h"

bool gMapIdentifySwitch = false;
// When set, AddIconToList exchanges image IDs through the substitution table and takes the image
// from the alternative file.
bool gMapRelationColours = false;
MapFlightListTest gMapFlightListTest = nullptr;

namespace {

constexpr int kCampaignGame = 4;
constexpr int kEngagementGame = 3;

// A number label's value: above 1000 it first loses 1000 times its leading decimal digit.
int32_t LabelNumber(int32_t value) {
  if (value <= 1000) return value;
  int32_t power = 1;
  while (value / power >= 10) power *= 10;
  // For 2345 the power is 1000 and the leading digit 2, leaving 345. For 12345 the power is 10000
  // and the digit 1, leaving 11345.
  return value - (value / power) * 1000;
}

// The string table's stored copy of the text (shared with equal texts); null without a table.
const char* StoredLabel(const char* text) {
  if (text == nullptr || gStringTable == nullptr) return nullptr;
  const int32_t id = gStringTable->AddString(text, 0);
  // A negative ID means the table did not take the text, and the label then gets none.
  return id < 0 ? nullptr : gStringTable->GetStoredString(id);
}

void LogImage(const char* what, int32_t imageID) {
  LogPrint(LogCat::gui, LogLevel::trace, "C_MapIcon::AddIconToList() Image ID (%1ld) - %s\n",
           static_cast<long>(imageID), what);
}

int16_t Truncate16(float value) {
  // Limited before the casts, so a position of 40000 stays at the edge as 32767 instead of
  // wrapping to a negative one.
  return static_cast<int16_t>(static_cast<int32_t>(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

// ---- MapIconEntry ----

MapIconEntry::MapIconEntry() = default;
MapIconEntry::~MapIconEntry() = default;

// Given to the table as its free function, hence the untyped argument. The outputs are cleaned up
// before the entry that holds them is deleted.
void FreeMapIcon(void* data) {
  auto* icon = static_cast<MapIconEntry*>(data);
  if (icon == nullptr) return;
  icon->Icon.Cleanup();
  for (auto* output : {&icon->Label, &icon->LeftNum, &icon->RightNum, &icon->Marker, &icon->Count,
                       &icon->LowerNum}) {
    if (*output != nullptr) (*output)->Cleanup();
    output->reset();
  }
  delete icon;
}

// ---- Set-up and image sets ----

C_MapIcon::C_MapIcon() {
  SetClassCode(kClassCode);
  SetDefaultFlags(kDefaultFlags);
  SetFlags(kDefaultFlags);
}

C_MapIcon::~C_MapIcon() { C_MapIcon::Cleanup(); }

void C_MapIcon::Setup(int32_t id, int16_t type) {
  // A second Setup keeps the existing table and its icons and renews just the group, ID and type.
  if (icons_ == nullptr) {
    icons_ = std::make_unique<C_Hash>();
    icons_->Setup(kBuckets);
    icons_->SetFlags(C_BIT_REMOVE);
    icons_->SetFreeFunction(FreeMapIcon);
  }
  SetGroup(0);
  SetID(id);
  SetType(type);
}

// Readiness hangs on the normal file of set 0; files in the other sets do not count.
void C_MapIcon::UpdateReady() { SetReady(sets_[0][kNormal] != nullptr ? 1 : 0); }

void C_MapIcon::SetImageSet(int32_t set, int32_t normal, int32_t second, int32_t alternative, int32_t fourth) {
  if (set < 0 || set >= kImageSets) return;
  // The order must match the values of SetFile, because GetImageSet uses that enum as the index
  // into the same array.
  const int32_t ids[4] = {normal, second, alternative, fourth};
  for (int f = 0; f < 4; ++f) {
    // Without an image list the files become null, and AddIconToList then refuses icons of this
    // set.
    sets_[static_cast<size_t>(set)][static_cast<size_t>(f)] = gImageList != nullptr ? gImageList->GetImageRes(ids[f]) : nullptr;
  }
  UpdateReady();
}

void C_MapIcon::SetAllImageSets(int32_t normal, int32_t second, int32_t alternative, int32_t fourth) {
  for (int set = 0; set < kImageSets; ++set) SetImageSet(set, normal, second, alternative, fourth);
  UpdateReady();
}

C_ResFile* C_MapIcon::GetImageSet(int32_t set, SetFile file) const {
  if (set < 0 || set >= kImageSets) return nullptr;
  return sets_[static_cast<size_t>(set)][static_cast<size_t>(file)];
}

// ---- Icons ----

std::unique_ptr<O_Output> C_MapIcon::MakeLabel(const char* text, int32_t x, int32_t y, uint32_t align,
                                               uint32_t colour) {
  auto label = std::make_unique<O_Output>();
  label->SetOwner(this);
  label->SetFont(font_);
  label->SetFgColor(colour);
  // The text may be the local buffer of MakeLabels, so the label is given the string table's copy,
  // which outlives that call.
  label->SetText(StoredLabel(text));
  label->SetXY(x, y);
  label->SetFlags(align);
  // Comes last because the measured size depends on the font and text set above.
  label->UpdateSize();
  return label;
}

void C_MapIcon::MakeLabels(MapIconEntry& icon, const C_ResEntry& image, const char* name, int32_t number1,
                           int32_t number2, int32_t number3, int32_t number4) {
  const int32_t cx = image.GetCenterX(), cy = image.GetCenterY(), w = image.GetW();
  // Label positions are relative to the icon's point, so the image's left edge is at minus its
  // centre. With width 20 and centre 10, left is -10, the left number sits at -14, the right one
  // at 15 and centred texts at 0.
  const int32_t left = -cx;
  char text[32];
  // number3 decides on the marker and the count together: number4 is shown even when it is 0, but
  // not without number3.
  if (number3 != 0) {
    // The marker starts without text. Its mere presence matters later, when MoveIcon decides
    // whether to change the image.
    icon.Marker = MakeLabel(nullptr, left + w - 40, -cy - 10, C_BIT_LEFT,
                            g_bManualOrderIcons ? kManualMarkerColour : kLabelColour);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number4));
    icon.Count = MakeLabel(text, left + w / 2, -cy - 10, C_BIT_HCENTER, kLabelColour);
  }
  if (number1 != 0) {
    std::snprintf(text, sizeof text, "%1ld", static_cast<long>(LabelNumber(number1)));
    icon.LeftNum = MakeLabel(text, left - 4, -cy, C_BIT_RIGHT, kLabelColour);
  }
  if (number2 != 0) {
    std::snprintf(text, sizeof text, "%1ld", static_cast<long>(number2));
    icon.RightNum = MakeLabel(text, left + w + 5, -cy, C_BIT_LEFT, kLabelColour);
  }
  if (number3 != 0) {
    std::snprintf(text, sizeof text, "%1ld", static_cast<long>(number3));
    icon.LowerNum = MakeLabel(text, left + w / 2, cy + 2, C_BIT_HCENTER, kLabelColour);
  }
  // Made even for a null name, so Label can exist with no text; GetHelpText tests for both.
  icon.Label = MakeLabel(name, left + w / 2, cy + 5, C_BIT_HCENTER, kLabelColour);
}

MapIconEntry* C_MapIcon::AddIconToList(int32_t id, int16_t type, int32_t imageID, float x, float y, int16_t drag,
                                       const char* name, int32_t number1, int32_t number2, int32_t number3,
                                       int32_t userValue, int32_t imageSet, int32_t number4) {
  // An ID already present gives null, not the existing entry; use FindIcon to get that.
  if (imageID == 0 || icons_ == nullptr || icons_->Find(id) != nullptr) return nullptr;
  if (GetImageSet(imageSet, kNormal) == nullptr) {
    LogImage("Not found", imageID);
    return nullptr;
  }
  C_ResFile* file = GetImageSet(imageSet, kNormal);
  if (gMapRelationColours) {
    for (const IconSubstitution& entry : gClassTables.iconSubstitutions) {
      if (static_cast<int32_t>(entry.imageId) == imageID && entry.substituteId != 0) {
        // imageID itself is overwritten, so the entry records the substitute and later image
        // look-ups use it.
        imageID = static_cast<int32_t>(entry.substituteId);
        // Without the break, the new ID could match a later entry and be exchanged a second time.
        break;
      }
    }
    file = GetImageSet(imageSet, kAlternative);
  }
  C_ResEntry* image = file != nullptr ? file->Find(imageID) : nullptr;
  if (image == nullptr) {
    LogImage("Not found", imageID);
    return nullptr;
  }
  if (image->GetKind() != ResKind::kImage) {
    LogImage("Not an Image", imageID);
    return nullptr;
  }
  auto icon = std::make_unique<MapIconEntry>();
  icon->ID = id;
  icon->Type = type;
  icon->Flags = C_BIT_ENABLED | (drag != 0 ? C_BIT_DRAGABLE : 0u);
  icon->ImageSet = imageSet;
  icon->worldx = x;
  icon->worldy = y;
  icon->x = Truncate16(x * scale_);
  icon->y = Truncate16(y * scale_);
  icon->UserValue = userValue;
  icon->ImageID = imageID;
  icon->Owner = this;
  icon->Icon.SetOwner(this);
  icon->Icon.UpdateSize();
  // The negative offset puts the image's centre point, not its corner, on the icon's position.
  icon->Icon.SetXY(-image->GetCenterX(), -image->GetCenterY());
  icon->Icon.SetImage(image);
  icon->Icon.SetWH(image->GetW(), image->GetH());
  MakeLabels(*icon, *image, name, number1, number2, number3, number4);
  // If the table refuses the entry, the unique_ptr still owns it and frees it on return.
  if (icons_->Add(id, icon.get()) == 0) return nullptr;
  const auto bucket = [](const MapIconEntry* e) { return static_cast<uint32_t>(e->ID) % kBuckets; };
  // order_ stays sorted by bucket, ID modulo kBuckets. upper_bound places the new icon after those
  // already in its bucket, so icons sharing a bucket keep the order in which they were added.
  const auto place = std::upper_bound(order_.begin(), order_.end(), icon.get(),
                                      [&](const MapIconEntry* a, const MapIconEntry* b) { return bucket(a) < bucket(b); });
  order_.insert(place, icon.get());
  // The table owns the entry by now; the caller gets a pointer that is valid until the icon is
  // removed or the list cleaned up.
  return icon.release();
}

// Drops the borrowed pointers to an icon. It must run while the entry still exists, since the
// layers are handed its address.
void C_MapIcon::ForgetIcon(MapIconEntry* icon) {
  if (hit_ == icon) hit_ = nullptr;
  if (over_ == icon) over_ = nullptr;
  for (C_TargetIconList* layer : layers_) layer->RemoveIcon(icon);
}

void C_MapIcon::RemoveIcon(int32_t id) {
  if (icons_ == nullptr) return;
  OwnerLock lock(this);
  auto* icon = static_cast<MapIconEntry*>(icons_->Find(id));
  if (icon == nullptr) return;
  // Both this and the erase from order_ come before Remove, which frees the entry; otherwise they
  // would be left with dangling pointers.
  ForgetIcon(icon);
  std::erase(order_, icon);
  icons_->Remove(id);
}

MapIconEntry* C_MapIcon::FindIcon(int32_t id) const {
  return icons_ != nullptr ? static_cast<MapIconEntry*>(icons_->Find(id)) : nullptr;
}

void C_MapIcon::SetScale(float scale) {
  // A zero or negative scale is ignored and the last valid one stays in use.
  if (scale <= 0.0f || scale == scale_) return;
  scale_ = scale;
  ForEachIcon([&](MapIconEntry& icon) {
    // Computed from the world position, not from the old screen value, so repeated zooming does
    // not add up rounding errors.
    icon.x = Truncate16(icon.worldx * scale_);
    icon.y = Truncate16(icon.worldy * scale_);
  });
}

C_ResFile* C_MapIcon::MoveFile(int32_t set) const {
  const int game = LocalGameType();
  // With SpecialSquadronMode on, the alternative file serves game type 4, and type 3 while the
  // campaign's teEdit flag is clear. Other cases take the normal file.
  const bool alternative =
      SpecialSquadronMode && (game == kCampaignGame ||
                              (game == kEngagementGame && !CurrentCampaign().HasFlags(CampFlag::teEdit)));
  return GetImageSet(set, alternative ? kAlternative : kNormal);
}

int C_MapIcon::MoveIcon(MapIconEntry* icon, float x, float y, int32_t userValue, int32_t imageSet) {
  if (icon == nullptr) return 0;
  if (x == icon->worldx && y == icon->worldy && imageSet == icon->ImageSet) return 0;
  OwnerLock lock(this);
  const bool userChanged = icon->UserValue != userValue;
  const bool setChanged = icon->ImageSet != imageSet;
  icon->UserValue = userValue;
  icon->ImageSet = imageSet;
  icon->worldx = x;
  icon->worldy = y;
  const float newX = x * scale_, newY = y * scale_;
  if ((static_cast<float>(icon->x) != newX || static_cast<float>(icon->y) != newY) && icon->Shown()) {
    // Refreshed while x and y still hold the old position, so the place the icon leaves is
    // redrawn; the call near the end covers the new one.
    RefreshIcon(icon);
  }
  const int16_t screenX = Truncate16(newX), screenY = Truncate16(newY);
  // A move of less than a pixel can stop here: at scale 0.5, world 100 and 101 both give 50. The
  // world position is already stored, so small moves still add up over later calls.
  if (screenX == icon->x && screenY == icon->y && !setChanged && !userChanged) return 0;
  icon->x = screenX;
  icon->y = screenY;
  // With manual order icons on, an icon that has a marker keeps its present image.
  if (!g_bManualOrderIcons || icon->Marker == nullptr) {
    C_ResFile* file = MoveFile(imageSet);
    C_ResEntry* image = file != nullptr ? file->Find(icon->ImageID) : nullptr;
    icon->Icon.SetImage(image);
  }
  RefreshIcon(icon);
  return 1;
}

void C_MapIcon::RemapIconImages() {
  OwnerLock lock(this);
  bool stopped = false;
  ForEachIcon([&](MapIconEntry& icon) {
    // The callback cannot end ForEachIcon, so after the first missing image this flag skips the
    // rest. Icons handled before it keep their new images.
    if (stopped) return;
    C_ResFile* file = GetImageSet(icon.ImageSet, kNormal);
    C_ResEntry* image = file != nullptr ? file->Find(icon.ImageID) : nullptr;
    if (image == nullptr) {
      MonoPrint("C_MapIcon::RemapIconImages() Image ID (%1ld) - Not found\n", static_cast<long>(icon.ImageID));
      stopped = true;
      return;
    }
    icon.Icon.SetImage(image);
  });
}

// ---- Help, events, clean-up ----

int32_t C_MapIcon::GetHelpText() const {
  if (over_ == nullptr) return 0;
  // The icon's own help ID goes before its label, and the mask clears the top two bits. Without
  // such an ID, the label's text is looked up in the string table.
  if (over_->HelpTextID != 0) return over_->HelpTextID & 0x3FFFFFFF;
  if (over_->Label != nullptr && over_->Label->GetText() != nullptr && gStringTable != nullptr) {
    return gStringTable->FindString(over_->Label->GetText());
  }
  return 0;
}

const char* C_MapIcon::GetHelpString() const {
  if (over_ == nullptr || over_->Label == nullptr) return nullptr;
  return over_->Label->GetText();
}

int C_MapIcon::Process(int32_t id, int16_t event) {
  // With no icon under the event, 0 is returned and neither the sound nor the callback runs.
  if (hit_ == nullptr) return 0;
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}

void C_MapIcon::Cleanup() {
  // Walks a copy, so a layer that detaches itself during ForgetList cannot invalidate the
  // iteration.
  for (C_TargetIconList* layer : std::vector<C_TargetIconList*>(layers_)) layer->ForgetList(this);
  layers_.clear();
  // Emptied before the table frees the entries, so order_ does not hold pointers to freed icons.
  order_.clear();
  if (icons_ != nullptr) icons_->Cleanup();
  // With the table gone, FindIcon returns null and AddIconToList refuses icons until Setup makes a
  // new one.
  icons_.reset();
  hit_ = nullptr;
  over_ = nullptr;
}

void C_MapIcon::AttachLayer(C_TargetIconList* layer) {
  // A layer is listed once however often it attaches. The pointer is not owned, so the layer must
  // detach before it is destroyed.
  if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void C_MapIcon::DetachLayer(C_TargetIconList* layer) { std::erase(layers_, layer); }

void C_MapIcon::GetItemXY(int32_t id, int32_t* x, int32_t* y) {
  const MapIconEntry* icon = FindIcon(id);
  // For an unknown ID the caller's variables keep their old values, so set them before the call.
  if (icon == nullptr) return;
  if (x != nullptr) *x = icon->x;
  if (y != nullptr) *y = icon->y;
}
