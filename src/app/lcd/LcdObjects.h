#pragma once
// The small retained-mode toolkit of the keyboard panel: objects with a place and a size (texts,
// scrolling texts, bitmaps) collected on pages and drawn into the panel's surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/lcd/LcdSurface.h"

struct LcdPoint {
  int x = 0, y = 0;
};
struct LcdSize {
  int width = 0, height = 0;
};

namespace LcdObjectType {
enum : int { scrollingText = 0, staticText = 1, bitmap = 2, plain = 4 };
}
namespace LcdBackground {
enum : int { transparent = 1, opaque = 2 };
}

class LcdObject {
 public:
  virtual ~LcdObject() = default;
  virtual bool Initialize() { return true; }
  virtual void Shutdown() {}
  virtual void SetOrigin(int x, int y) { origin_ = {x, y}; }
  virtual void SetOrigin(LcdPoint point) { origin_ = point; }
  virtual LcdPoint GetOrigin() const { return origin_; }
  virtual void SetSize(int width, int height) { size_ = {width, height}; }
  virtual void SetSize(LcdSize size) {
    size_ = size;
    logicalSize_ = size;
  }
  virtual LcdSize GetSize() const { return size_; }
  virtual int GetWidth() const { return size_.width; }
  virtual int GetHeight() const { return size_.height; }
  virtual void SetVisible(bool visible) { visible_ = visible; }
  virtual bool IsVisible() const { return visible_; }
  virtual void SetInverted(bool inverted) { inverted_ = inverted; }
  virtual void ResetUpdate() {}
  virtual void SetLogicalOrigin(int x, int y) { logicalOrigin_ = {x, y}; }
  virtual void SetLogicalOrigin(LcdPoint point) { logicalOrigin_ = point; }
  virtual LcdPoint GetLogicalOrigin() const { return logicalOrigin_; }
  virtual void SetLogicalSize(int width, int height) { logicalSize_ = {width, height}; }
  virtual void SetLogicalSize(LcdSize size) { logicalSize_ = size; }
  virtual LcdSize GetLogicalSize() const { return logicalSize_; }
  virtual void SetBackgroundMode(int mode) { background_ = mode; }
  virtual int GetBackgroundMode() const { return background_; }
  virtual int GetObjectType() const { return type_; }
  virtual void SetObjectType(int type) { type_ = type; }
  virtual void OnDraw(LcdSurface&) {}
  virtual void OnUpdate(uint32_t) {}

 protected:
  LcdSize size_, logicalSize_;
  LcdPoint origin_, logicalOrigin_;
  bool visible_ = true;
  bool inverted_ = false;
  int background_ = LcdBackground::transparent;
  int type_ = LcdObjectType::plain;
};

// Owns its children and draws the visible ones in order, each clipped to its own rectangle with
// the drawing origin at its origin plus its logical origin.
class LcdCollection : public LcdObject {
 public:
  LcdObject* Add(std::unique_ptr<LcdObject> child);
  bool Contains(const LcdObject* child) const;
  void SetVisible(bool visible) override;
  void ResetUpdate() override;
  void OnUpdate(uint32_t time) override;
  void OnDraw(LcdSurface& surface) override;

 protected:
  std::vector<std::unique_ptr<LcdObject>> children_;
};

class LcdPage : public LcdCollection {
 public:
  static constexpr int kNever = -1;

  // Makes the page's surface of the page's size.
  void CreateSurface();
  LcdSurface* Surface() { return surface_.get(); }
  virtual void Draw();
  void OnUpdate(uint32_t time) override;
  virtual void OnSoftButtonDown(int) {}
  virtual void OnSoftButtonUp(int) {}
  // True unless a start tick is set and the limit is at least the elapsed time.
  virtual bool IsExpired() const;
  void SetExpiration(int limit, uint32_t start);

 protected:
  std::unique_ptr<LcdSurface> surface_;
  uint32_t start_ = 0;
  bool started_ = false;
  uint32_t elapsed_ = 0;
  int limit_ = kNever;
};

class LcdText : public LcdObject {
 public:
  static constexpr size_t kMaxText = 255;

  LcdText() { type_ = LcdObjectType::staticText; }
  virtual void SetFontFaceName(const std::string& face) { face_ = face; }
  // The pixel height is point size x 96 / 72; the toolkit's font is scaled by whole steps of it.
  virtual void SetFontPointSize(int points) { points_ = points; }
  virtual void SetFontWeight(int weight) { weight_ = weight; }
  virtual void SetFontColor(uint8_t colour) { colour_ = colour; }
  virtual void SetText(const std::string& text);
  virtual const std::string& GetText() const { return text_; }
  virtual void SetWordWrap(bool wrap);
  virtual int GetVExtent();
  virtual int GetHExtent();
  virtual void SetLeftMargin(int margin) { leftMargin_ = margin; }
  virtual int GetLeftMargin() const { return leftMargin_; }
  virtual void SetRightMargin(int margin) { rightMargin_ = margin; }
  virtual int GetRightMargin() const { return rightMargin_; }
  virtual void SetAlignment(uint32_t alignment);
  void OnDraw(LcdSurface& surface) override;
  int Scale() const;

 private:
  void Measure();
  std::string text_;
  std::string face_ = "Small Fonts";
  int points_ = 8;
  int weight_ = 400;
  uint8_t colour_ = LcdSurface::kWhite;
  uint32_t format_ = LcdTextFormat::noPrefix;
  int leftMargin_ = 0, rightMargin_ = 0;
  bool measured_ = false;
  LcdRect wrapped_, single_;
};

// A text that scrolls leftwards when it is wider than the object: after the start delay it moves
// by the step whenever speed x time has covered a step, pieces that leave on the left going to
// the end of the chain.
class LcdStreamingText : public LcdCollection {
 public:
  LcdStreamingText() { type_ = LcdObjectType::scrollingText; }
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetGapText(const std::string& gap) { gap_ = gap; }
  void SetFontFaceName(const std::string& face) { face_ = face; }
  void SetFontPointSize(int points) { points_ = points; }
  void SetAlignment(uint32_t alignment) { alignment_ = alignment; }
  void SetStartDelay(uint32_t milliseconds) { startDelay_ = milliseconds; }
  void SetSpeed(int pixelsPerSecond) { speed_ = pixelsPerSecond; }
  void SetScrollingStep(int pixels) { step_ = pixels; }
  void ResetUpdate() override;
  void OnUpdate(uint32_t time) override;
  void OnDraw(LcdSurface& surface) override;
  bool Scrolling() const { return state_ == 1; }

 private:
  void Rebuild();
  std::string text_, gap_ = "   ", face_ = "Small Fonts";
  int points_ = 8;
  uint32_t alignment_ = LcdTextFormat::left;
  int state_ = 0;
  uint32_t startDelay_ = 2000;
  int speed_ = 7, step_ = 7;
  uint32_t mark_ = 0, now_ = 0, elapsed_ = 0;
  bool marked_ = false;
  double fraction_ = 0.0;
};

class LcdBitmap : public LcdObject {
 public:
  LcdBitmap() { type_ = LcdObjectType::bitmap; }
  void SetBitmap(const LcdPicture* picture) { picture_ = picture; }
  void OnDraw(LcdSurface& surface) override;

 private:
  const LcdPicture* picture_ = nullptr;
};
