#pragma once
// Fitting a full-screen picture to a target with its aspect ratio kept: the whole picture is the
// source, and the destination is the target cut down to the picture's shape and centred, with
// black bars above and below (a relatively taller target) or left and right (a wider one).
#include "platform/Rect.h"

// Source (0, 0, sw, sh) and destination (0, 0, tw, th) narrowed to the picture's aspect, all in
// integer arithmetic (divisions truncate). False, leaving both untouched, for a picture or target
// without size: such a picture cannot be shown.
bool ComputeLetterbox(int sw, int sh, int tw, int th, platform::Rect* source, platform::Rect* dest);
