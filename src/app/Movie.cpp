#include "app/Movie.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"

namespace {

// The movie player's state: the decoder, its offscreen surface and the pacing clock.
struct MoviePlayer {
  std::unique_ptr<platform::MovieDecoder> decoder;
  std::vector<uint8_t> memory;
  MovieTarget surface;
  bool deviceSurface = false;  // made by MovieSetSurface (kept over MovieClose)
  platform::Rect picture;      // the decoded picture on the surface
  uint32_t started = 0;
  bool decodedAhead = false;  // the surface holds the next frame, not yet due
  int shown = 0;
  std::string path;  // as the player finds it on disk, for messages
  void (*silenceRadio)() = nullptr;
  void (*resumeRadio)() = nullptr;
};

MoviePlayer& Player() {
  static MoviePlayer player;
  return player;
}

int BytesPerPixel(platform::MoviePixels format) { return format == platform::MoviePixels::xrgb8888 ? 4 : 2; }

void MakeSurface(MoviePlayer& p, int width, int height, platform::MoviePixels format) {
  p.surface.width = width;
  p.surface.height = height;
  p.surface.format = format;
  p.surface.pitch = width * BytesPerPixel(format);
  p.memory.assign(static_cast<size_t>(p.surface.pitch) * height, 0);
  p.surface.pixels = p.memory.data();
}

// Stretches the picture to the target's rectangle, clipped to the target (nearest pixel).
bool CopyPicture(const MoviePlayer& p, MovieTarget& target, const platform::Rect& to) {
  if (target.pixels == nullptr || target.format != p.surface.format) return false;
  const int bytes = BytesPerPixel(target.format);
  const int width = to.Width(), height = to.Height();
  if (width <= 0 || height <= 0) return true;
  for (int y = std::max(0, to.top); y < std::min(target.height, to.bottom); ++y) {
    const int sourceY = p.picture.top + (y - to.top) * p.picture.Height() / height;
    const uint8_t* row = p.surface.pixels + static_cast<size_t>(sourceY) * p.surface.pitch;
    uint8_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int x = std::max(0, to.left); x < std::min(target.width, to.right); ++x) {
      const int sourceX = p.picture.left + (x - to.left) * p.picture.Width() / width;
      std::copy_n(row + sourceX * bytes, bytes, out + x * bytes);
    }
  }
  return true;
}

void EndPlayback(platform::WindowHandle window) {
  if (window != nullptr) window->Invalidate();
  platform::ShowCursor(true);
  if (Player().resumeRadio != nullptr) Player().resumeRadio();
}

// Takes the waiting messages; false when the playback ends (quit is set for WM_QUIT, whose code
// goes to quitCode).
bool PumpMessages(bool& quit, int& quitCode) {
  bool going = true;
  platform::WindowMessage message;
  while (platform::PeekMessage(message)) {
    if (message.message == platform::WM_QUIT) {
      quit = true;
      quitCode = static_cast<int>(message.wParam);
      return false;
    }
    if (message.message == platform::WM_KEYDOWN || message.message == platform::WM_LBUTTONDOWN) {
      going = false;
    } else if (message.message != platform::WM_ACTIVATEAPP) {
      platform::DispatchMessage(message);
    }
  }
  return going;
}

}  // namespace

void SetMovieRadioHooks(void (*silence)(), void (*resume)()) {
  Player().silenceRadio = silence;
  Player().resumeRadio = resume;
}

int MovieSetSurface(int width, int height, platform::MoviePixels format) {
  MoviePlayer& p = Player();
  if (width > 0 && height > 0) {
    MakeSurface(p, width, height, format);
    p.deviceSurface = true;
  }
  return 0;
}

void MovieReleaseSurface() {
  MoviePlayer& p = Player();
  p.memory.clear();
  p.surface = MovieTarget{};
  p.deviceSurface = false;
}

const MovieTarget* MovieSurface() { return Player().surface.pixels != nullptr ? &Player().surface : nullptr; }

namespace {

// At the movie's end: a movie that is damaged or cut short is named (the player sees it anyway).
void ReportDamage(const MoviePlayer& p) {
  const int64_t expected = p.decoder->FramesExpected();
  const int damaged = p.decoder->DamagedFrames();
  if (damaged == 0 && (expected == 0 || p.shown >= expected)) return;
  LogDataFileProblem(LogCat::gui, false, "%s: %d of its frames are damaged, and it ends after %d of the %lld frames "
                     "its header gives (the file is damaged or cut short)", p.path.c_str(), damaged, p.shown,
                     static_cast<long long>(expected));
}

}  // namespace

int MovieOpen(const char* path) {
  MoviePlayer& p = Player();
  MovieClose();
  std::string failedCall;
  int code = 0;
  p.decoder = platform::MovieDecoder::Open(platform::fs::ResolvePath(path != nullptr ? path : ""), failedCall, code);
  if (!p.decoder) {
    LogPrint(LogCat::gui, LogLevel::warn, "Failed to setup video call %s hr = %x", failedCall.c_str(),
             static_cast<unsigned>(code));
    // A movie that is there but cannot be played is named (a missing one is quietly left out).
    if (path != nullptr && platform::fs::FileExists(path)) {
      LogDataFileProblem(LogCat::gui, false, "%s: cannot be played (%s failed): the file is damaged or no movie",
                         platform::fs::NativePath(path).c_str(), failedCall.c_str());
    }
    return 0;
  }
  p.path = platform::fs::NativePath(path);
  if (!p.deviceSurface) MakeSurface(p, p.decoder->Width(), p.decoder->Height(), platform::MoviePixels::xrgb8888);
  p.picture = {0, 0, std::min(p.decoder->Width(), p.surface.width), std::min(p.decoder->Height(), p.surface.height)};
  p.started = platform::GetTickCount();
  p.decodedAhead = false;
  p.shown = 0;
  return 1;
}

int MovieNextFrame(MovieTarget* target, const platform::Rect& rectangle) {
  MoviePlayer& p = Player();
  if (!p.decoder) return 1;
  // The next frame is decoded ahead, which tells its time, and shown once that time has come;
  // until then the target keeps the last one.
  if (!p.decodedAhead) {
    if (!p.decoder->NextFrame(p.surface.pixels, p.picture.Width(), p.picture.Height(), p.surface.pitch,
                              p.surface.format)) {
      ReportDamage(p);
      p.decoder.reset();
      return 1;
    }
    p.decodedAhead = true;
  }
  if (static_cast<int64_t>(platform::GetTickCount() - p.started) < p.decoder->FrameTime()) return 0;
  p.decodedAhead = false;
  ++p.shown;
  if (target != nullptr) {
    if (!CopyPicture(p, *target, rectangle)) return 1;
    if (target->present != nullptr) target->present(*target);
    if (target->pixels == nullptr) return 1;
  }
  return 0;
}

void MovieClose() {
  MoviePlayer& p = Player();
  p.decoder.reset();
  if (!p.deviceSurface) MovieReleaseSurface();
}

int MovieFramesShown() { return Player().shown; }

void PlayMovie(const char* name, int x, int y, int width, int height, MovieTarget* target,
               platform::WindowHandle window) {
  if (Program().serverMode != 0) return;
  Player().shown = 0;
  const std::string path = gFolders.movie + "\\" + (name != nullptr ? name : "");
  platform::Rect rectangle{x, y, x + width, y + height};
  if (x == -1) rectangle = window != nullptr ? window->ClientRect() : platform::Rect{};
  if (Player().silenceRadio != nullptr) Player().silenceRadio();
  platform::DebugOutputF("stopMovie = %d.\n", 0);
  platform::ShowCursor(false);
  bool quit = false;
  int quitCode = 0;
  bool first = true;
  bool going = true;
  while (going) {
    going = PumpMessages(quit, quitCode);
    if (quit) {
      MovieClose();
      EndPlayback(window);
      platform::PostQuitMessage(quitCode);  // the message loop must still see it
      return;
    }
    platform::Sleep(1);
    if (first) {
      first = false;
      platform::DebugOutputF("movieFile  %s\n", path.c_str());
      if (MovieOpen(path.c_str()) == 0) break;
    }
    if (MovieNextFrame(target, rectangle) != 0) break;
  }
  MovieClose();
  EndPlayback(window);
}
