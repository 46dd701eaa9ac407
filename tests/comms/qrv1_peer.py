#!/usr/bin/env python3
"""A peer of the game's UDP channel written from the packet layout alone.

It sends three hand-built packets to the program (a plain one, a corrupt compressed one and a
compressed one) and then checks the three packets the program sends back: a short plain one, a
compressed one, which must decode and must equal byte for byte what this file's own encoder makes
of it, and a long plain one. Prints one line per check; exits 1 on the first failure.

    qrv1_peer.py OWN_ADDRESS PROGRAM_ADDRESS PORT
"""
import socket
import struct
import sys

TAG = b"QRV1"


def compress(data):
    """The LZ image: literal runs (count 1..120, then the bytes) and matches (0x80 + length,
    distance). The longest match at each position wins, the earliest of equal ones; a match lies
    wholly before the position, is below 128 bytes long and reaches back at most 127."""
    out = bytearray([0])
    count = 0
    p = 0
    n = len(data)
    while p < n:
        best_length, best_start = 0, 0
        for j in range(max(0, p - 127), p):
            length = 0
            while length < 127 and j + length < p and p + length < n and data[j + length] == data[p + length]:
                length += 1
            if length > best_length:
                best_length, best_start = length, j
        if best_length < 3:
            out.append(data[p])
            out[count] += 1
            if out[count] == 120:
                count = len(out)
                out.append(0)
            p += 1
        else:
            if out[count] == 0:
                del out[count:]
            out += bytes([0x80 + best_length, p - best_start])
            count = len(out)
            out.append(0)
            p += best_length
    if out[count] == 0:
        del out[count:]
    return bytes(out)


def decompress(image, expected):
    out = bytearray()
    i = 0
    while len(out) < expected:
        token = image[i]
        i += 1
        if token < 0x80:
            out += image[i:i + token]
            i += token
        else:
            distance = image[i]
            i += 1
            for _ in range(token & 0x7F):
                out.append(out[-distance])
    if i != len(image) or len(out) != expected:
        raise ValueError("image does not decode to its stated length")
    return bytes(out)


def unpack(datagram):
    """(packet, compressed): bytes 0-1 as a little-endian number of 700 or less mark compression."""
    (stated,) = struct.unpack_from("<H", datagram)
    if stated <= 700:
        return decompress(datagram[2:], stated), True
    return datagram, False


def check(condition, text):
    print(("ok " if condition else "FAIL ") + text, flush=True)
    if not condition:
        sys.exit(1)


def main():
    own, program, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((own, port))
    sock.settimeout(5.0)
    to = (program, port)

    sock.sendto(TAG + b"plain from python", to)
    # Stated length 8, four literals, then a match reaching 9 bytes back into 4: corrupt.
    sock.sendto(struct.pack("<H", 8) + bytes([4]) + TAG + bytes([0x84, 9]), to)
    # "QRV1" + "ab" * 20: six literals, then 38 bytes copied from 2 back.
    sock.sendto(struct.pack("<H", 44) + bytes([6]) + TAG + b"ab" + bytes([0x80 + 38, 2]), to)
    print("sent", flush=True)

    datagram, sender = sock.recvfrom(2048)
    check(sender[0] == program, "reply comes from the program's address")
    check(datagram == TAG + b"reply", "short reply is plain")

    datagram, _ = sock.recvfrom(2048)
    packet, compressed = unpack(datagram)
    expected = TAG + (b"position update " * 31)[:484]
    check(compressed, "full reply is compressed")
    check(packet == expected, "compressed reply decodes")
    check(datagram == struct.pack("<H", len(expected)) + compress(expected), "compressed image follows the coding rules")

    datagram, _ = sock.recvfrom(2048)
    packet, compressed = unpack(datagram)
    check(not compressed and packet == TAG + bytes((i * 37) % 251 for i in range(200)), "incompressible reply is plain")


if __name__ == "__main__":
    main()
