/*
 * Manages the life of a drawable's own renderer, which is replaced or released through
 * DisplayExit, and supplies the fallback Display that just logs.
 */
#include "sim/sensors/Drawable.h"

#include "app/log/LogFile.h"
#include "graphics/render/Render2D.h"

DrawableClass::DrawableClass() = default;

void (*DrawableClass::destroyed)(DrawableClass*) = nullptr;

DrawableClass::~DrawableClass() {
  // Runs before the renderer is released, but the derived parts are already gone, so the listener
  // may use only the base.
  if (destroyed != nullptr) destroyed(this);
  DisplayExit();
}

void DrawableClass::DisplayInit(ImageBuffer*) { DisplayExit(); }

void DrawableClass::DisplayExit() {
  if (privateDisplay != nullptr) {
    privateDisplay->Cleanup();
    privateDisplay.reset();
  }
}

Display2D* DrawableClass::GetDisplay() { return privateDisplay.get(); }

void DrawableClass::Display(Display2D*) { LogError("No Display!", __LINE__, __FILE__, __DATE__); }

void DrawableClass::MakeOwnDisplay(ImageBuffer* image, uint32_t colour) {
  DisplayExit();
  privateDisplay = std::make_unique<Render2D>();
  privateDisplay->Setup(image);
  privateDisplay->SetColor(colour);
}
