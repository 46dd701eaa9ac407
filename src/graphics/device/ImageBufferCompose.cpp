// Copies between image buffers.
#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/ImageBufferHooks.h"

using platform::Rect;
using platform::video::Result;
namespace BltFlags = platform::video::BltFlags;
namespace BltFastFlags = platform::video::BltFastFlags;

namespace {
// Null until a query is installed; it only adds detail to the log when a copy fails.
ComposePanelQuery gPanelQuery = nullptr;
}

void SetComposePanelQuery(ComposePanelQuery query) { gPanelQuery = query; }

void ImageBuffer::LogComposeFailure(Result result, int mode, bool keyed, const Rect& s, const Rect& d) const {
  LogPrint(LogCat::graphics, LogLevel::warn,
           keyed ? "ImageBuffer::ComposeTransparent - Error %s, mode = %d\n" : "ImageBuffer::Compose - Error %s, mode = %d\n",
           platform::video::ResultText(result), mode);
  ComposePanel panel;
  // The second line is written only when the query reports a panel, and panel number 0 means there
  // is none.
  if (gPanelQuery == nullptr || !gPanelQuery(panel) || panel.panel == 0) return;
  LogPrint(LogCat::graphics, LogLevel::warn,
           " Error in Panel %d, surface %d, object %d, button %d, SRC: %d %d %d %d (%d %d)/ DST: %d %d %d %d (%d %d)",
           panel.panel, panel.surface, panel.object, panel.button, s.top, s.left, s.bottom, s.right, s.Height(), s.Width(),
           d.top, d.left, d.bottom, d.right, d.Height(), d.Width());
}

Result ImageBuffer::ComposeWith(ImageBuffer* source, const Rect& sourceRect, const Rect& destRect, bool keyed) {
  // Rejected without a log line. The source is read from its back surface, so it must have been
  // set up.
  if (source == nullptr || source->back_ == nullptr || composeTarget_ == nullptr) return Result::invalidParams;
  platform::video::Surface* from = source->back_.get();
  const uint32_t bltFlags = BltFlags::wait | (keyed ? uint32_t{BltFlags::keySrc} : 0u);
  const uint32_t fastFlags = BltFastFlags::wait | (keyed ? uint32_t{BltFastFlags::srcColorKey} : 0u);
  const bool sameSize = sourceRect.Width() == destRect.Width() && sourceRect.Height() == destRect.Height();
  const bool toBack = composeTarget_ == back_.get();
  int mode;
  Result result;
  if (sameSize && !hasFrontRect_) {
    // The mode numbers 1 to 4 serve only the failure message, where they tell which path was
    // taken.
    mode = toBack ? 2 : 1;
    const int x = toBack ? destRect.left : destRect.left + frontRect_.left;
    const int y = toBack ? destRect.top : destRect.top + frontRect_.top;
    result = composeTarget_->BltFast(x, y, from, &sourceRect, fastFlags);
  } else if (hasFrontRect_ && !toBack) {
    mode = 3;
    // Destinations are relative to the front rectangle, so all four edges move by its corner and
    // the size stays. With the corner at (100, 50), left 10 to right 60 becomes 110 to 160, and
    // top 20 to bottom 80 becomes 70 to 130.
    const Rect moved{destRect.left + frontRect_.left, destRect.top + frontRect_.top, destRect.right + frontRect_.left,
                     destRect.bottom + frontRect_.top};
    result = composeTarget_->Blt(&moved, from, &sourceRect, bltFlags);
  } else {
    // Reached when the target is the back surface and a front rectangle is set, or when the sizes
    // differ and none is set; destRect is used as it stands.
    mode = 4;
    result = composeTarget_->Blt(&destRect, from, &sourceRect, bltFlags);
  }
  if (!Failed(result)) return result;
  LogComposeFailure(result, mode, keyed, sourceRect, destRect);
  // The caller gets the result of the restoring; the copy itself is not repeated.
  if (result == Result::surfaceLost) return RestoreAll();
  return result;
}

Result ImageBuffer::Compose(ImageBuffer* source, const Rect& sourceRect, const Rect& destRect) {
  return ComposeWith(source, sourceRect, destRect, false);
}

Result ImageBuffer::ComposeTransparent(ImageBuffer* source, const Rect& sourceRect, Rect destRect) {
  // Callers draw up to one past the last row and column.
  if (destRect.bottom == height_ + 1) destRect.bottom = height_;
  // On a buffer 640 wide a right edge of 641 becomes 640, while 642 is passed on unchanged. The
  // source rectangle is not trimmed, so a copy that had equal sizes then goes through Blt instead
  // of BltFast.
  if (destRect.right == width_ + 1) destRect.right = width_;
  return ComposeWith(source, sourceRect, destRect, true);
}
