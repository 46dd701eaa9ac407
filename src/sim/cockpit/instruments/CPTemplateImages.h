#pragma once
// The pieces the instruments share: their images cut from the cockpit's template, composed from
// the template image in the software path and drawn from their tiles through the 3D device.
#include <cstdint>

#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitRect.h"

class ContextQLR;

// The template pixels of a source rectangle (right and bottom exclusive, as every source
// rectangle of the template is taken); an image of no size when the
// rectangle is empty or leaves the template.
CPImageRecord CutTemplateImage(const CPObject& object, const CockpitRect& rect);
// Composes a source rectangle of the template image (right and bottom exclusive) onto the panel image
// at a destination in screen pixels, with the colour key when `transparent`.
void ComposeFromTemplate(const CPObject& object, const CockpitRect& source, const CPScreenRect& dest, bool transparent);
// The texture flags of an object's lit images: transparent images keep their colour key.
uint32_t LitFlags(const CPObject& object);
// The renderer's context of the drawing pass, or none.
ContextQLR* HostContext(const CPObject& object);
bool DrawnThrough3D(const CPObject& object);
// An image's tiles at a destination in screen pixels (factor 1, the cockpit's scale for the
// pixels), optionally through a source rectangle of the image (left, top, right, bottom).
void ComposeImage3D(ContextQLR& context, const CPImageRecord& image, const CPObject& object, const CPScreenRect& dest,
                    const int* source = nullptr);
