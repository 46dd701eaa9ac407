/*
 * Lets the cloud grid use the weather library's drawables without knowing their types. The two
 * make functions wrap a drawable in an adapter, and the insert and remove functions unwrap it
 * again for the display list. Registration hands all four over as one factory.
 */
#include "shell/CloudDrawableHooks.h"

#include <memory>
#include <utility>

#include "graphics/otw/DrawableList.h"
#include "graphics/weather/DrawableCloud.h"
#include "graphics/weather/DrawableOvercast.h"
#include "sim/core/environment/WXCell.h"
#include "sim/core/environment/Weather.h"

namespace {

// A weather library drawable as the cloud grid holds it.
class GridCloud : public CloudDrawable {
 public:
  explicit GridCloud(std::unique_ptr<DrawableCloudCell> cell) : cell_(std::move(cell)) {}
  void SetCell(int x, int y) override { cell_->SetCell(x, y); }
  float CornerTop(int corner) const override { return cell_->CornerTop(corner); }
  float CornerBase(int corner) const override { return cell_->CornerBase(corner); }
  DrawableCloudCell* Drawable() const { return cell_.get(); }

 private:
  // Owned here; Drawable() lends a plain pointer that is valid only as long as this adapter lives.
  std::unique_ptr<DrawableCloudCell> cell_;
};

CloudDrawable* MakeOvercast(int mask, int x, int y) {
  return new GridCloud(std::make_unique<DrawableOvercast>(mask, x, y));
}

// The cell's seed places the cloud in its cell and picks its model.
CloudDrawable* MakeCloud(int kind, int x, int y, uint8_t seed) {
  // The seed goes in by address and is used again for the model, so the order of the picks is part
  // of the result. It is this function's own copy; the caller's stays as it was.
  const int xPick = WeatherRandom(&seed, DrawableCloud::kPlaces);
  const int yPick = WeatherRandom(&seed, DrawableCloud::kPlaces);
  const int modelKind = DrawableCloud::ModelKind(kind);
  const int model = modelKind >= 0 ? PickCloudModel(modelKind, seed) : 0;
  return new GridCloud(std::make_unique<DrawableCloud>(kind, x, y, xPick, yPick, model));
}

void Insert(DrawableList* list, CloudDrawable* drawable) {
  // The cast is unchecked: it holds because both make functions return a GridCloud. A null list is
  // ignored.
  if (list != nullptr) list->InsertObject(static_cast<GridCloud*>(drawable)->Drawable());
}

void Remove(DrawableList* list, CloudDrawable* drawable) {
  if (list != nullptr) list->RemoveObject(static_cast<GridCloud*>(drawable)->Drawable());
}

}  // namespace

void RegisterCloudDrawables() {
  CloudDrawableFactory factory;
  factory.makeOvercast = &MakeOvercast;
  factory.makeCloud = &MakeCloud;
  factory.insert = &Insert;
  factory.remove = &Remove;
  SetCloudDrawableFactory(factory);
}
