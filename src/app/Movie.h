#pragma once
// Movie playback onto a display surface: the intro movie and the menus' movies.
//
// The frames are decoded onto the movie's offscreen surface and copied (stretched) to a
// rectangle of the target surface. The display device hands in its surfaces through the narrow
// seam below: MovieSetSurface when it starts (an offscreen surface of the display's size and
// pixel format), MovieReleaseSurface when it stops, and a locked MovieTarget for each copy. Until
// a device calls MovieSetSurface, MovieOpen makes an offscreen surface of the movie's own size,
// and a null target only decodes.
#include <cstdint>
#include <vector>

#include "platform/desktop/GameWindow.h"
#include "platform/media/MovieDecoder.h"

// A locked surface: `pitch` bytes from one row to the next, pixels in `format`.
struct MovieTarget {
  uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  platform::MoviePixels format = platform::MoviePixels::xrgb8888;
  // Called after each frame has been copied in: shows it, and may hand out new pixels (a flip
  // exchanges the surfaces). Null when the owner shows the surface itself.
  void (*present)(MovieTarget& target) = nullptr;
  void* context = nullptr;
};

// The display device's set-up: the offscreen surface of its size and format. 0 always.
int MovieSetSurface(int width, int height, platform::MoviePixels format);
void MovieReleaseSurface();
// The offscreen surface the frames are decoded onto (null before one exists).
const MovieTarget* MovieSurface();

// 1 when the movie plays, 0 on failure (logged in category gui at level warn:
// "Failed to setup video call <call> hr = <code>").
int MovieOpen(const char* path);
// Shows each frame at its own time: once the next frame is due, copies the offscreen surface's
// picture to the rectangle of the target (a null target: nothing is copied); before that the
// target keeps the last frame. Non-zero when playback has ended.
int MovieNextFrame(MovieTarget* target, const platform::Rect& rectangle);
void MovieClose();
// Frames shown since MovieOpen, or since PlayMovie began.
int MovieFramesShown();

// Plays "<movie folder>\<name>" modally on the main thread into the target's rectangle: the
// window's whole client area when x is -1, else (x, y, width, height) of the client area. A key
// press or a left button press stops it after the current frame; WM_QUIT stops it at once and
// stays queued for the message loop. Nothing plays while this machine hosts in server mode.
void PlayMovie(const char* name, int x, int y, int width, int height, MovieTarget* target,
               platform::WindowHandle window);

// The sound system mutes and restores the radio voices around a movie.
void SetMovieRadioHooks(void (*silence)(), void (*resume)());
