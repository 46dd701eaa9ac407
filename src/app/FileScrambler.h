#pragma once
// The byte scrambler that keeps the player's files (logbook, pilot records, instant action
// scores, credits) from casual editing. Each byte is chained to the one before it, starting from
// the mode byte, and mixed with a fixed key; one mode adds a second key layer. Both directions
// work in place in one pass over the bytes.
#include <cstddef>
#include <cstdint>

// The mode of the logbook file: the one mode with the second layer.
constexpr uint8_t kScrambleDoubleLayer = 99;
// The logbook's older 376 - 4 byte layout, single layer.
constexpr uint8_t kScrambleOldLogbook = 88;
// The pilot record file's 24-byte records, each scrambled alone.
constexpr uint8_t kScramblePilotRecord = 77;

// Nothing happens for a null buffer or a length below 1.
void EncryptBuffer(uint8_t mode, void* buffer, long length);
void DecryptBuffer(uint8_t mode, void* buffer, long length);
