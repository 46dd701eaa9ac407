#pragma once
// The LZSS coder of the campaign's data blocks (the campaign state, units, objectives and others
// carry their bytes compressed with it inside the campaign archive).
//
// Stream: groups of a flag byte and up to 8 items; flag bit i (from bit 0 up) describes item i:
//   bit set    literal   1 byte: the byte itself
//   bit clear  match     2 bytes: byte 0 = ((length - 2) << 4) | (position >> 8),
//                                 byte 1 = position & 0xFF
// A match copies `length` (2..17) bytes from the 4096-byte window, starting at the absolute window
// `position` (not a distance). Both sides put the first byte at window position 1 and advance the
// position modulo 4096 after every byte; the window starts zero-filled. The last group may hold
// fewer than 8 items (its unused flag bits are 0). There is no end marker: the reader knows how
// many bytes to expect, which the block's owner stores ahead of the stream.
//
// The writer takes at each place the longest match within the last 4079 bytes (a match never
// starts at window position 0, and the item at window position 0 is a literal), else a literal;
// among places that match equally long it names the newest. The lengths alone decide a stream's
// size, so any writer that takes the longest match at each item writes streams of the same size.
//
// Costs: compression chains the places of the window by their first bytes and searches a place's
// chains only for the item that starts there, meeting a run of one byte (the zero fill of the
// campaign's records) once instead of place by place; tables of about 400 KB for a large block;
// expansion is linear in its output. Blocks are under 4 GB.
#include <cstddef>
#include <cstdint>

// The room LZSSCompress may need for `size` bytes: all literals, one flag byte per 8.
constexpr size_t LZSSCompressBound(size_t size) { return size + size / 8 + 1; }

// Compresses `size` bytes into `destination`, which has room for LZSSCompressBound(size) bytes;
// returns the number of bytes written (0 for no input).
size_t LZSSCompress(const uint8_t* source, uint8_t* destination, size_t size);

// Expands the stream of `sourceSize` bytes until exactly `size` bytes are produced; returns the
// number of source bytes used, or -1 when the stream is damaged: it ends before `size` bytes are
// produced, or a match reaches past them. Never reads or writes outside the two buffers.
long LZSSExpand(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t size);
