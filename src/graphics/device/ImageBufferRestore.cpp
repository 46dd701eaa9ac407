// Restoring lost surfaces.
#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/video/VideoDisplay.h"

using platform::video::Result;
using platform::video::ResultText;

namespace {

// Keeps the low 32 bits of the pointer to match the 0x%08X in the messages; where pointers are
// wider the upper half is lost, so the value serves to match log lines and can't be turned back
// into a pointer.
unsigned Address(const void* surface) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(surface)); }

// Runs once per attached surface, called from the enumeration in RestoreZBuffer. Nothing is
// returned: a failed restore shows in the log only and does not change what RestoreAll reports.
void RestoreAttached(platform::video::Surface& surface, const char* which) {
  const Result lost = surface.IsLost();
  if (lost == Result::surfaceLost) {
    if (const Result restored = surface.Restore(); Failed(restored)) {
      LogPrint(LogCat::graphics, LogLevel::fatal,
               "ImageBuffer_EnumAttachedSurfacesCB7 - Failed to restore %s Attached surface (%s) (surface = 0x%08X)\n",
               which, ResultText(restored), Address(&surface));
    } else {
      LogPrint(LogCat::graphics, LogLevel::trace,
               "ImageBuffer_EnumAttachedSurfacesCB7 - %s Attached surface restored (surface = 0x%08X)\n", which,
               Address(&surface));
    }
  } else if (Failed(lost)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer_EnumAttachedSurfacesCB7 - %s IsLost() failed with %s\n",
             which, ResultText(lost));
  } else {
    LogPrint(LogCat::graphics, LogLevel::trace,
             "ImageBuffer_EnumAttachedSurfacesCB7 - %s Attached surface 0x%08X was not lost.\n", which,
             Address(&surface));
  }
}

// Restores the front or the back surface and says how it went.
Result RestoreOne(platform::video::Surface& surface, const char* which, const char* name) {
  // Both outcomes are logged here, so RestoreAll only has to test the result and stop. The failure
  // message uses both labels, the success message only `name`.
  const Result restored = surface.Restore();
  if (Failed(restored)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer::RestoreAll - Failed to restore %s (%s) (%s = 0x%08X)\n",
             which, ResultText(restored), name, Address(&surface));
  } else {
    LogPrint(LogCat::graphics, LogLevel::trace, "ImageBuffer::RestoreAll - %s restored (%s = 0x%08X)\n", name, name,
             Address(&surface));
  }
  return restored;
}

}  // namespace

// Asks the owner to restore all its surfaces at once, then goes by hand through whatever is still
// lost: front, its attached surfaces, back, its attached surfaces. Without a front surface there
// is nothing to do and the answer is ok.
Result ImageBuffer::RestoreAll() {
  if (front_ == nullptr) return Result::ok;
  LogPrint(LogCat::graphics, LogLevel::warn, "ImageBuffer::RestoreAll - Calling RestoreAllSurfaces()\n");
  front_->Owner().RestoreAllSurfaces();
  const Result frontLost = front_->IsLost();
  // A front that is no longer lost ends the work here, with ok or with the error IsLost() gave;
  // the by-hand path below runs only for surfaceLost.
  if (frontLost != Result::surfaceLost) {
    if (Failed(frontLost)) {
      LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer::RestoreAll - Front->IsLost() failed (%s)\n",
               ResultText(frontLost));
    }
    return frontLost;
  }
  LogPrint(LogCat::graphics, LogLevel::trace, "ImageBuffer::RestoreAll - Trying to restore surfaces (this = 0x%08X)\n",
           Address(this));
  // A front that cannot be restored ends the call before its attached surfaces or the back are
  // touched.
  if (const Result restored = RestoreOne(*front_, "front", "Front"); Failed(restored)) return restored;
  RestoreZBuffer(true);
  // With a single surface back_ and front_ point to the same object, already restored above
  // together with its attached surfaces.
  if (back_ == front_) {
    LogPrint(LogCat::graphics, LogLevel::trace,
             "ImageBuffer::RestoreAll - No back buffer to restore (this = 0x%08X)\n", Address(this));
    return Result::ok;
  }
  const Result backLost = back_->IsLost();
  // The back's attached surfaces are visited only when the back itself was lost and has just been
  // restored.
  if (backLost == Result::surfaceLost) {
    LogPrint(LogCat::graphics, LogLevel::trace,
             "ImageBuffer::RestoreAll - Trying to restore BACK surfaces (this = 0x%08X)\n", Address(this));
    if (const Result restored = RestoreOne(*back_, "back", "Back"); Failed(restored)) return restored;
    RestoreZBuffer(false);
  } else if (Failed(backLost)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer::RestoreAll - Back->IsLost() failed (%s) (Back = 0x%08X)\n",
             ResultText(backLost), Address(back_.get()));
    return backLost;
  }
  return Result::ok;
}

// Reaches the depth surface through the attachments of the front or back surface. The callback
// does not test what kind of surface it is given, so whatever the enumeration delivers goes
// through RestoreAttached.
void ImageBuffer::RestoreZBuffer(bool front) {
  platform::video::Surface* surface = front ? front_.get() : back_.get();
  if (surface == nullptr) return;
  LogPrint(LogCat::graphics, LogLevel::trace,
           front ? "ImageBuffer::RestoreZBuffer - Enumerating Front Buffer Attached surfaces.(Front = 0x%08X)\n"
                 : "ImageBuffer::RestoreZBuffer - Enumerating Back Buffer Attached surfaces.(Back = 0x%08X)\n",
           Address(surface));
  surface->EnumAttachedSurfaces([front](platform::video::Surface& attached) {
    RestoreAttached(attached, front ? "Front" : "Back");
  });
}
