#!/usr/bin/env python3
"""A second LZSS coder, written from the stream format of the campaign's data blocks alone.

Stream: groups of one flag byte and up to 8 items. Flag bit i (bit 0 first) set: item i is a
literal byte. Clear: item i is a match of two bytes, b0 = ((length - 2) << 4) | (position >> 8),
b1 = position & 0xFF, which copies `length` (2..17) bytes from the 4096-byte window starting at
the absolute window `position`. The first byte goes to window position 1; the position advances
modulo 4096 after every byte; the window starts zero-filled. No end marker: the reader knows the
size.

  lzss_reference.py encode IN OUT          compress IN into OUT
  lzss_reference.py decode IN OUT SIZE     expand IN into SIZE bytes in OUT (exit 1: damaged)
"""
import sys

WINDOW = 4096
LONGEST = 17


def decode(stream, size):
    window = bytearray(WINDOW)
    out = bytearray()
    at = 1
    i = 0
    while len(out) < size:
        if i >= len(stream):
            raise ValueError("stream ends after %d of %d bytes" % (len(out), size))
        flags = stream[i]
        i += 1
        for bit in range(8):
            if len(out) >= size:
                break
            if flags >> bit & 1:
                if i >= len(stream):
                    raise ValueError("literal cut off")
                chunk = [stream[i]]
                i += 1
            else:
                if i + 2 > len(stream):
                    raise ValueError("match cut off")
                length = (stream[i] >> 4) + 2
                position = (stream[i] & 0x0F) << 8 | stream[i + 1]
                i += 2
                if length > size - len(out):
                    raise ValueError("match passes the end")
                chunk = []
                for k in range(length):
                    byte = window[(position + k) % WINDOW]
                    chunk.append(byte)
                    # A match may run into the bytes it writes itself.
                    window[at] = byte
                    at = (at + 1) % WINDOW
                out.extend(chunk)
                continue
            for byte in chunk:
                window[at] = byte
                at = (at + 1) % WINDOW
            out.extend(chunk)
    return bytes(out)


def encode(data):
    """Greedy: at each place the longest earlier string no more than 4095 bytes back."""
    out = bytearray()
    group = bytearray()
    flags = 0
    items = 0
    chains = {}
    s = 0
    n = len(data)

    def note(position):
        if position + 1 < n:
            chains.setdefault(data[position:position + 2], []).append(position)

    while s < n:
        best_length, best_from = 0, 0
        if s + 1 < n:
            for t in reversed(chains.get(data[s:s + 2], [])[-256:]):
                if s - t >= WINDOW:
                    break
                length = 0
                while length < LONGEST and s + length < n and data[t + length] == data[s + length]:
                    length += 1
                if length > best_length:
                    best_length, best_from = length, t
                if best_length == LONGEST:
                    break
        if best_length >= 2:
            position = (best_from + 1) % WINDOW
            group += bytes([(best_length - 2) << 4 | position >> 8, position & 0xFF])
            step = best_length
        else:
            flags |= 1 << items
            group.append(data[s])
            step = 1
        for k in range(step):
            note(s + k)
        s += step
        items += 1
        if items == 8:
            out.append(flags)
            out += group
            group, flags, items = bytearray(), 0, 0
    if items:
        out.append(flags)
        out += group
    return bytes(out)


def main(argv):
    if len(argv) == 4 and argv[1] == "encode":
        with open(argv[2], "rb") as f:
            data = f.read()
        with open(argv[3], "wb") as f:
            f.write(encode(data))
        return 0
    if len(argv) == 5 and argv[1] == "decode":
        with open(argv[2], "rb") as f:
            stream = f.read()
        try:
            data = decode(stream, int(argv[4]))
        except ValueError as problem:
            print("damaged: %s" % problem)
            return 1
        with open(argv[3], "wb") as f:
            f.write(data)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
