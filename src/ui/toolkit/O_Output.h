#pragma once
// The one drawing primitive that controls own: a piece of text (wrapped and aligned), an image, a
// scaled view of an image, an animation frame or a solid fill. The output knows its kind, anchor
// and alignment, size, colours and font, and draws itself into the locked back surface clipped to
// one update rectangle. It never takes input: its control forwards positions, flags and colours.
//
// Coordinates: x and y are the anchor relative to the owner's position; real x and y the top-left
// after alignment. Drawn at owner + real position, plus the client area's scroll origin unless the
// owner has C_BIT_ABSOLUTE, plus the window's position on the surface; clipped to the clip
// rectangle (window coordinates) and, unless absolute, to the client area. Nothing is ever drawn
// outside the surface.
//
// A scaled image draws through a row and a column map (source row of each screen row, source
// column of each screen column), built by SetScale: with a scale of 500 or less over the view
// rectangle, else over the whole image; 1000 is one source pixel a screen pixel. Its destination
// left and top are the origin: the point (in the clip's coordinates) that map entry 0 lands on.
//
// The first drawn character of an edit box's scrolling belongs to the output, not to the font, so
// other texts of the same font are not cut.
//
// Locking: UpdateSize and WordWrap take the owner window's lock (the output thread may be drawing
// the output); Draw and the text services run with the handler's lock already held. Text is
// measured from the font's metrics only; a wrapped text keeps its line table, and the scaled image
// its maps, so drawing measures nothing but C_BIT_OPAQUE parts.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Rect.h"

class C_Base;
class C_Font;
class C_ResEntry;
struct ANIM_RES;
struct UISurface;

class O_Output {
 public:
  enum Kind : int16_t { kNone = 0, kText = 100, kImage = 101, kScaledImage = 102, kAnim = 103, kFill = 104 };
  // Flag bits of the output's own, beside those copied from the owner.
  static constexpr uint32_t kPassword = 0x00800000;
  static constexpr uint32_t kShadow = 0x80000000;
  static constexpr int32_t kNoWrapBelow = 50;  // texts this wide or narrower are never wrapped

  // One wrapped line: its first character, its length and its y below the output's top.
  struct Line {
    int16_t start = 0, length = 0, y = 0;
  };

  O_Output();
  ~O_Output();
  O_Output(const O_Output&) = delete;
  O_Output& operator=(const O_Output&) = delete;

  // ---- Set-up (O_Output.cpp) ----
  void SetOwner(C_Base* owner) { owner_ = owner; }
  C_Base* GetOwner() const { return owner_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  void SetFlagBitOn(uint32_t bits) { flags_ |= bits; }
  void SetFlagBitOff(uint32_t bits) { flags_ &= ~bits; }
  uint32_t GetFlags() const { return flags_; }
  void SetFont(int32_t font) { font_ = font; }
  int32_t GetFont() const { return font_; }
  void SetFgColor(uint32_t colour) { foreground_ = colour; }
  void SetBgColor(uint32_t colour) { background_ = colour; }
  uint32_t GetFgColor() const { return foreground_; }
  uint32_t GetBgColor() const { return background_; }
  void SetX(int32_t x) { x_ = x; }
  void SetY(int32_t y) { y_ = y; }
  void SetXY(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
  }
  void SetRealXY(int32_t x, int32_t y) {
    realX_ = x;
    realY_ = y;
  }
  void SetW(int32_t w) { w_ = w; }
  void SetH(int32_t h) { h_ = h; }
  void SetWH(int32_t w, int32_t h) {
    w_ = w;
    h_ = h;
  }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetRealX() const { return realX_; }
  int32_t GetRealY() const { return realY_; }
  int32_t GetW() const { return w_; }
  int32_t GetH() const { return h_; }
  int16_t GetKind() const { return kind_; }
  bool Ready() const { return ready_ != 0; }
  // Opacity of a translucent image (C_BIT_TRANSLUCENT), and 100 less it.
  void SetPercent(int16_t percent) {
    percent_ = percent;
    remaining_ = static_cast<int16_t>(100 - percent);
  }
  int16_t GetPercent() const { return percent_; }
  // The characters drawn on the background colour with C_BIT_OPAQUE (offsets into the whole text).
  void SetOpaqueRange(int16_t start, int16_t end) {
    opaqueStart_ = start;
    opaqueEnd_ = end;
  }
  // The line width of word wrap; 0 takes the owner's width.
  void SetWordWrapWidth(int16_t width) { wrapWidth_ = width; }

  // Text: the output keeps the caller's text, or with C_BIT_FIXEDSIZE copies it into its own
  // buffer of the fixed length (at most length - 1 bytes and the end).
  void SetText(const char* text);
  // The string table's text of the ID.
  void SetTextID(int32_t id);
  // An own, zeroed buffer of n + 1 bytes (a borrowed text is dropped, with a warning).
  void SetFixedWidth(int16_t n);
  const char* GetText() const { return text_; }
  // The own buffer (the edit box writes into it), null when the text is borrowed.
  char* GetTextBuffer() { return owned_.get(); }
  int16_t GetFixedLength() const { return fixedLength_; }

  // Images: by image ID through the image list, or by handle; keepSize leaves w and h as they are.
  void SetImage(int32_t imageID);
  void SetImage(C_ResEntry* image, bool keepSize = false);
  C_ResEntry* GetImage() const { return image_; }
  void SetScaledImage(int32_t imageID);
  void SetScaledImage(C_ResEntry* image);
  void SetAnim(int32_t animID);
  void SetAnim(ANIM_RES* anim);
  ANIM_RES* GetAnim() const { return anim_; }
  void SetAnimType(int16_t mode) { animMode_ = mode; }
  int16_t GetAnimType() const { return animMode_; }
  void SetFrame(int16_t frame) { frame_ = frame; }
  int16_t GetFrame() const { return frame_; }
  void SetDirection(int16_t step) { frameStep_ = step; }
  int16_t GetDirection() const { return frameStep_; }
  void SetFill();

  // ---- Scaled image (O_OutputScaled.cpp) ----
  // Rebuilds the maps for the scale (thousandths) and makes the output ready when it has an
  // image; a scale of 0 or less leaves it not ready.
  void SetScale(int32_t scale);
  int32_t GetScale() const { return scale_; }
  void SetViewRect(const platform::Rect& view) { view_ = view; }
  void SetDestRect(const platform::Rect& dest) { dest_ = dest; }
  const platform::Rect& GetViewRect() const { return view_; }
  const platform::Rect& GetDestRect() const { return dest_; }
  std::span<const int32_t> RowMap() const { return rowMap_; }
  std::span<const int32_t> ColumnMap() const { return columnMap_; }
  // The scaled image tinted through an overlay (one byte per image pixel, low 4 bits choosing
  // one of 16 shade tables).
  void DrawScaledOverlay(UISurface* surface, const uint8_t* overlay, const uint16_t* const* shades,
                         const platform::Rect* clip);

  // ---- Size, refresh, drawing (O_Output.cpp, O_OutputDraw.cpp) ----
  // Readiness, size and the aligned position for the kind.
  void UpdateSize();
  // Marks what changed dirty in the owner's window: the union of the last and the current
  // rectangle (a scaled image: its whole client area).
  void Refresh();
  const platform::Rect& GetLastRect() const { return last_; }
  void Draw(UISurface* surface, const platform::Rect* clip);
  void Cleanup();

  // ---- Text layout and the edit box's services (O_OutputText.cpp) ----
  // How many characters from `start` make one line.
  int32_t GetLineLength(int32_t start);
  void WordWrap();
  int16_t GetLineCount() const { return static_cast<int16_t>(lines_.size()); }
  const std::vector<Line>& Lines() const { return lines_; }
  // The character under a point relative to the real position.
  int32_t GetCharIndex(int32_t x, int32_t y);
  // Where a character index lies (wrapped: relative to the top-left; else including the real position).
  void GetCharPos(int32_t index, int32_t* x, int32_t* y);
  void SetFirstChar(int32_t n);
  int32_t GetFirstChar() const { return firstChar_; }
  // How many characters must be skipped for the rest of the text to fit its clipped rectangle.
  int32_t FindScrollPosition(UISurface* surface, const platform::Rect* clip);

 private:
  C_Font* Font() const;
  // The image list's image of the ID; null (the output not ready, a warning for IDs above 0) without.
  C_ResEntry* FindImage(int32_t imageID);
  // True (with a warning, the output not ready) for a null image.
  bool RefusedImage(const C_ResEntry* image);
  void UpdateTextSize();
  void Align();
  // The output's rectangle in window coordinates before clipping (scroll origin included).
  platform::Rect WindowRect() const;
  // WindowRect cut to the clip and the client area; false when nothing is left.
  bool ClipRect(const platform::Rect* clip, platform::Rect& out) const;
  platform::Rect ClientArea() const;
  int32_t WindowX() const;
  int32_t WindowY() const;

  void DrawText(UISurface* surface, const platform::Rect& whole, const platform::Rect& cut, const platform::Rect* clip);
  void DrawParts(UISurface* surface, const C_Font& font, const char* text, int32_t offset, int32_t length, int32_t x,
                 int32_t y, const platform::Rect& cut) const;
  void Underline(UISurface* surface, int32_t lineY, int32_t width, const platform::Rect* clip) const;
  void DrawImage(UISurface* surface, const platform::Rect& whole, const platform::Rect* clip);
  void DrawScaled(UISurface* surface, const platform::Rect* clip, const uint8_t* overlay, const uint16_t* const* shades);
  void DrawAnim(UISurface* surface, const platform::Rect& whole, const platform::Rect& cut);
  void DrawAnimFrame(UISurface* surface, int32_t left, int32_t top, const platform::Rect& limit);
  void BuildMaps(int32_t rowFirst, int32_t rowLast, int32_t columnFirst, int32_t columnLast);
  std::string PasswordMask() const;

  uint32_t flags_ = 0;
  int32_t font_ = 1;
  int32_t scale_ = 1;
  uint32_t foreground_ = 0xCCCCCC;
  uint32_t background_ = 0;
  platform::Rect view_{};
  platform::Rect dest_{};
  int32_t x_ = 0, y_ = 0;
  int32_t realX_ = 0, realY_ = 0;
  int32_t w_ = 0, h_ = 0;
  platform::Rect last_{};
  int16_t kind_ = kNone;
  int16_t animMode_ = 0;
  int16_t frame_ = 0;
  int16_t frameStep_ = 0;
  int16_t ready_ = 0;
  int16_t percent_ = 100;
  int16_t remaining_ = 0;
  int16_t fixedLength_ = 0;
  int16_t wrapWidth_ = 0;
  int16_t opaqueStart_ = 0, opaqueEnd_ = 10000;
  int32_t firstChar_ = 0;
  std::vector<int32_t> rowMap_, columnMap_;
  std::vector<Line> lines_;
  const char* text_ = nullptr;
  std::unique_ptr<char[]> owned_;
  C_ResEntry* image_ = nullptr;
  ANIM_RES* anim_ = nullptr;
  C_Base* owner_ = nullptr;
};
