#pragma once
// The mouse cursors the sim draws over each frame, from art\ckptart\Common\cursors\cursor.dat:
// text, the count ("%d"), then per cursor a line "\t%hu %hu %hu %hu %s\n" of width, height, hot
// spot x and y (pixels) and the name of its 8-bit picture in the same folder (any image type the
// image readers know by its name). The cursor number the cockpit answers is the line's index.
//
// At most kMaxSimCursors cursors; a picture name with a folder separator or ".." is refused, and
// so is a picture smaller than its line's width and height. On a 3D device each picture is also
// cut into textures (graphics/device/TextureTiles.h) on a palette of its own.
#include <cstdint>

class ContextQLR;
class DisplayDevice;
class ImageBuffer;

inline constexpr int kMaxSimCursors = 64;
inline constexpr const char* kSimCursorFolder = "art\\ckptart\\Common\\cursors\\";
inline constexpr const char* kSimCursorFile = "cursor.dat";

// 1 when every cursor loaded, 0 when cursor.dat is missing or a line does not parse or is
// refused (no cursors are kept then). Without a display device nothing loads and the answer is 1.
int CreateSimCursors();
// The same on a given display device.
int CreateSimCursors(DisplayDevice* device);
void FreeSimCursors();
int SimCursorCount();
// Draws the current cursor (gSimCursorNumber) at the sim mouse position, its hot spot there,
// clipped to the screen: nothing for a number without a cursor, or when the mouse is not
// exclusive and has no position (-1). Through the render context (its own frame, after the
// frame's others) where the cursor has textures, else by copying its surface onto the screen.
void DrawSimCursor(ImageBuffer& screen, int screenWidth, int screenHeight, ContextQLR* context = nullptr);
