#pragma once
// What ContextQLR::DrawPoly and ContextQLR::DrawPoints read of the object library's drawing
// state: the transformed vertices, colours and intensities of the current frame (numbers count
// from the frame's base, so each list starts there) and the object fog. The object library
// keeps one and hands it to the context it draws on. Every number a primitive gives is checked
// against the counts: the numbers come from model files.
#include <cstdint>

struct ObjectVertexPools {
  const float* points = nullptr;  // screen x, screen y, view depth per transformed vertex
  int pointCount = 0;
  const float* colours = nullptr;  // red, green, blue, alpha from 0 to 1 per colour of the bank
  int colourCount = 0;
  const float* intensities = nullptr;
  int intensityCount = 0;

  // Object fog: percentage p, its remainder k = 1 - p, the fog colour times p, and the vertex-fog
  // word (alpha (1 - p) x 255.9 in the top byte).
  float fogPercent = 0.0f;
  float fogRemainder = 1.0f;
  float fogColour[3] = {0.0f, 0.0f, 0.0f};
  uint32_t fogAlpha = 0xFF000000u;

  // Set while a flat object is drawn: every state then passes every depth.
  bool noDepthTest = false;
};
