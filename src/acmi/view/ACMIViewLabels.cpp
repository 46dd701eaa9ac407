// The view's labels: a name per tape entity ("<name> <ordinal>"), the list id the screen's object
// lists give it, and choosing and cycling the camera object and target by those ids.
#include <cstdio>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "graphics/drawables/DrawableBSP.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// The class name of a vehicle's or weapon's class data ("" for other kinds).
std::string ClassName(int typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  if (entry == nullptr || (entry->dataType != ClassDataKind::vehicle && entry->dataType != ClassDataKind::weapon)) return {};
  // The name lookup counts from 100 lower than the class entry lookup: type 350 asks for name 250.
  const char* name = GetClassName(typeId - 100);
  // A null name becomes an empty string, since a std::string must not be built from a null
  // pointer.
  return name != nullptr ? name : "";
}

}  // namespace

const ACMILabel* ACMIView::Label(int entity) const {
  return entity >= 0 && entity < LabelCount() ? &labels_[static_cast<size_t>(entity)] : nullptr;
}

// Prefers the text the model already carries and falls back to the class name; an empty result
// means the entity gets no label.
std::string ACMIView::GetObjectName(int entity) const {
  if (tape_ == nullptr) return {};
  const ACMIEntityData* e = tape_->GetEntityData(entity);
  if (e == nullptr) return {};
  if (const auto* model = dynamic_cast<const DrawableBSP*>(e->drawable.get())) {
    const std::string text = model->LabelText();
    if (!text.empty()) return text;
  }
  return e->object != nullptr ? ClassName(e->object->Type()) : std::string();
}

void ACMIView::BuildLabels() {
  // Entry i belongs to entity i. Starting afresh also sets every list id back to -1, so the object
  // lists have to assign theirs again.
  labels_.assign(tape_ != nullptr ? static_cast<size_t>(tape_->EntityCount()) : 0, ACMILabel{});
  for (int i = 0; i < LabelCount(); ++i) {
    ACMIEntityData* e = tape_->GetEntityData(i);
    // Skipped entities keep their empty entry, so the indices still match the tape.
    if ((e->flags & (kTapeChaff | kTapeFlare)) != 0) continue;
    const std::string name = GetObjectName(i);
    if (name.empty()) continue;
    TapeEntityRecord record;
    const int ordinal = tape_->EntityRecord(i, &record) ? record.ordinal : 0;
    ACMILabel& label = labels_[static_cast<size_t>(i)];
    // An ordinal of 2 puts " 2" after the name; the whole text is cut to 39 characters.
    std::snprintf(label.name, sizeof label.name, "%s %d", name.c_str(), ordinal);
    if (auto* model = dynamic_cast<DrawableBSP*>(e->drawable.get())) model->SetLabel(label.name, model->LabelColour());
  }
}

const char* ACMIView::SetLabelId(int entity, int id) {
  if (entity < 0 || entity >= LabelCount()) return nullptr;
  labels_[static_cast<size_t>(entity)].listId = id;
  // Points into labels_, so it is valid only until the labels are rebuilt, resized or cleared.
  return labels_[static_cast<size_t>(entity)].name;
}

int ACMIView::GetLabelId(int entity, int cameraMode) const {
  // The range takes in cockpit, orbit, overhead and free; with chase added, fixed angle and target
  // view still give -1.
  const bool listed = (cameraMode >= kCockpit && cameraMode <= 200135) || cameraMode == kChase;
  if (!listed || entity < 0 || entity >= LabelCount()) return -1;
  return labels_[static_cast<size_t>(entity)].listId;
}

int ACMIView::EntityByListId(int id) const {
  for (int i = 0; i < LabelCount(); ++i) {
    // An id of -1 marks unlisted entities and so never matches; with duplicate ids the first
    // entity wins.
    if (labels_[static_cast<size_t>(i)].listId == id && id != -1) return i;
  }
  return -1;
}

void ACMIView::SelectCameraObjectById(int id) {
  // An unknown id leaves the current choice alone.
  if (const int entity = EntityByListId(id); entity >= 0) cameraObject_ = entity;
}

void ACMIView::SelectTargetById(int id) {
  if (const int entity = EntityByListId(id); entity >= 0) targetObject_ = entity;
}

int ACMIView::NextListed(int from, int direction) const {
  const int n = LabelCount();
  if (n == 0) return from;
  const int step = direction < 0 ? -1 : 1;
  for (int k = 1; k < n; ++k) {
    // The double modulo keeps the index positive when stepping back: from 0 of 5, -1 % 5 is -1,
    // plus 5 gives 4.
    const int i = ((from + step * k) % n + n) % n;
    if (labels_[static_cast<size_t>(i)].listId != -1) return i;
  }
  // No other entity is listed, so the selection stays.
  return from;
}

void ACMIView::NextCameraObject(int direction) { cameraObject_ = NextListed(cameraObject_, direction); }

void ACMIView::NextTargetObject(int direction) { targetObject_ = NextListed(targetObject_, direction); }
