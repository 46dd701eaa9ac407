#!/usr/bin/env python3
"""Decodes tanker messages (type 63) as they come off the wire, with `struct`, field by field from
their byte table, independently of the C++ field list: the 12-byte message head (the tanker's id,
creator first, then the message family), the receiver's id (number first), the code (u32), the
value (f32), four zero bytes and four refuelling positions of three f32 each.

Reads lines "<hex>" on standard input and answers each with one line:
  tanker entity=N:C family=F receiver=N:C code=K value=V positions=P0,...,P11
ids as "%08x:%08x", number then creator; or "error <why>" when the bytes are not one whole
message of a known refuelling step.
"""
import struct
import sys

HEAD = 12
BODY = 8 + 4 + 4 + 4 + 12 * 4
# request, request2, done, contact, disconnect, cleared, precontact, hold, fuel count,
# door closed, breakaway, boom points, queue position
CODES = range(13)


def decode(data):
    if len(data) != HEAD + BODY:
        return 'error a tanker message is %d bytes, not %d' % (HEAD + BODY, len(data))
    creator, num, family = struct.unpack_from('<III', data, 0)
    receiver_num, receiver_creator, code, value, reserved = struct.unpack_from('<IIIfI', data, HEAD)
    positions = struct.unpack_from('<12f', data, HEAD + 20)
    if code not in CODES:
        return 'error code %d' % code
    if reserved != 0:
        return 'error the reserved word is %08x' % reserved
    return 'tanker entity=%08x:%08x family=%d receiver=%08x:%08x code=%d value=%g positions=%s' % (
        num, creator, family, receiver_num, receiver_creator, code, value,
        ','.join('%g' % p for p in positions))


def main():
    for line in sys.stdin:
        text = line.strip()
        try:
            data = bytes.fromhex(text)
        except ValueError:
            print('error line: ' + text, flush=True)
            continue
        print(decode(data), flush=True)


if __name__ == '__main__':
    main()
