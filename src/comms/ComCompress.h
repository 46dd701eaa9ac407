#pragma once
// The packet coder of the UDP and reliable-UDP channels: a byte-oriented LZ coder with a window
// of 127 bytes, and the framing that tells a compressed packet from a plain one.
//
// Compressed image, a sequence of tokens:
//   literal run   byte n (0..120, bit 7 clear), then n literal bytes
//   match         byte 0x80 + length (3..127), then one byte: the distance back (1..127)
//
// Packet on the wire (UDP payload):
//   plain         0-3   tag (first two bytes read as a little-endian number give more than 700)
//                 4..   message
//   compressed    0-1   length of the plain packet (tag included), unsigned 16-bit, LSB first;
//                       700 or less
//                 2..   compressed image of the plain packet (tag included)
//
// Costs: compression looks back over at most 127 candidates per position, only those that share
// its first three bytes (about 2 microseconds for a 488-byte game packet); decompression is linear
// in the output.
#include <cstdint>

constexpr int kComCompressThreshold = 32;   // packets shorter than this always go plain
constexpr int kComCompressedLimit = 700;    // a length prefix of at most this marks compression
constexpr int kComMaxLiteralRun = 120;
constexpr int kComMaxMatch = 127;
constexpr int kComWindow = 127;

// The most bytes ComCompress writes for `length` input bytes.
constexpr int ComCompressBound(int length) { return length + length / kComMaxLiteralRun + 1; }

// The compression switch (process-wide, on at start): the comms screens turn it off for LAN
// connections. Off, ComCompress writes nothing and returns the input length, so every packet
// goes out plain. Received packets are decoded whatever the switch says.
void ComSetCompression(bool on);
bool ComCompressionOn();

// Compresses `length` bytes into `destination`, which must hold ComCompressBound(length)
// bytes; returns the compressed length. At each position the longest match wins, the earliest
// candidate among equally long ones.
int ComCompress(const uint8_t* source, uint8_t* destination, int length);

// Decodes an image of exactly `sourceLength` bytes into exactly `expected` bytes. False, with
// the output unusable, when a token runs past the input, a literal run or match past the
// expected length, a distance reaches before the output's start or is 0, or bytes are left over.
bool ComDecompress(const uint8_t* source, int sourceLength, uint8_t* destination, int expected);

// The send side of the framing: for a packet of `length` bytes (tag included) from the
// threshold up to the 700-byte limit, writes the length prefix and the compressed image into
// `work` (2 + ComCompressBound(length) bytes) and returns the image's size; for other lengths
// writes nothing and returns `length`. The packet goes out compressed (work, size + 2 bytes) only when
// size + 2 < length.
int ComCompressPacket(const uint8_t* packet, int length, uint8_t* work);

// The receive side: turns a datagram into its plain packet in `packet` (`capacity` bytes) and
// returns the packet's length, or -1 for a datagram that cannot be a packet: under 4 bytes of
// packet, longer than the capacity, or a compressed image that does not decode (see
// ComDecompress).
int ComUnpackPacket(const uint8_t* datagram, int length, uint8_t* packet, int capacity);
