/*
 * Submit sends a primitive whole when it fits in one piece and otherwise lets SplitPrimitive cut
 * it up; SubmitPiece fills each piece between BeginPiece and EndPiece with vertices from the
 * caller's write callback.
 */
#pragma once
// The common frame of ContextQLR's primitive functions, as templates so that each function's
// vertex conversion is compiled into the loop that writes its vertices.
#include <cstring>

#include "graphics/device/ContextQLR.h"

template <class Write>
void ContextQLR::SubmitPiece(int type, bool shareFirst, int first, int count, bool deferrable, const Write& write) {
  const int total = count + (shareFirst ? 1 : 0);
  BatchEntry* entry = nullptr;
  uint8_t* destination = BeginPiece(type, total, deferrable, &entry);
  if (destination == nullptr) return;
  bool written = true;
  for (int j = 0; j < total && written; ++j) {
    TLVertex vertex{};
    // With shareFirst, slot 0 repeats source vertex 0: first 5 and count 3 write vertices 0, 5, 6
    // and 7.
    write(shareFirst ? (j == 0 ? 0 : first + j - 1) : first + j, vertex);
    written = CheckVertex(vertex);
    std::memcpy(destination + static_cast<size_t>(j) * kVertexSize, &vertex, sizeof vertex);
  }
  // Runs even when CheckVertex ended the loop early, so a begun piece is still closed; written
  // carries the rejection.
  EndPiece(type, total, entry, written);
}

template <class Write>
void ContextQLR::Submit(int type, int count, bool deferrable, const Write& write) {
  if (count <= 0) return;
  const int largest = LargestPiece(deferrable && batching_ && IsBlendedState(lastState_));
  if (count <= largest) {
    SubmitPiece(type, false, 0, count, deferrable, write);
    return;
  }
  SplitPrimitive(type, count, largest,
                 [&](bool shareFirst, int first, int n) { SubmitPiece(type, shareFirst, first, n, deferrable, write); });
}
