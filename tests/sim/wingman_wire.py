#!/usr/bin/env python3
"""Decodes wingman orders (type 37) and radio calls (type 68) as they come off the wire, with
`struct`, field by field from their byte tables, independently of the C++ field lists.

Reads lines "<type> <hex>" (the 12-byte message head and the body) on standard input and answers
each with one line:
  wingman entity=N:C family=F from=N:C extent=E command=K argument=N:C
  chatter entity=N:C family=F speaker=N:C ttl=T audience=A voice=V number=M words=W0,W1,...
ids as "%08x:%08x", number then creator; or "error <why>" when the bytes are not one whole message.
"""
import struct
import sys


def record_id(data, at):
    # Heads write the creator first.
    creator, num = struct.unpack_from('<II', data, at)
    return '%08x:%08x' % (num, creator)


def raw_id(data, at):
    # Bodies write the number first.
    num, creator = struct.unpack_from('<II', data, at)
    return '%08x:%08x' % (num, creator)


def head(data):
    family, = struct.unpack_from('<I', data, 8)
    return 'entity=%s family=%d' % (record_id(data, 0), family)


def wingman(data):
    if len(data) != 12 + 22:
        return 'error a wingman order is 34 bytes, not %d' % len(data)
    extent, command = struct.unpack_from('<hI', data, 20)
    return 'wingman %s from=%s extent=%d command=%d argument=%s' % (
        head(data), raw_id(data, 12), extent, command, raw_id(data, 26))


def chatter(data):
    if len(data) < 12 + 17:
        return 'error a radio call has at least 29 bytes, not %d' % len(data)
    ttl, audience, voice, number, count = struct.unpack_from('<IBBHB', data, 20)
    if count > 10 or len(data) != 29 + 2 * count:
        return 'error %d words in %d bytes' % (count, len(data))
    if number > 367:
        return 'error call number %d' % number
    words = struct.unpack_from('<%dh' % count, data, 29)
    return 'chatter %s speaker=%s ttl=%d audience=%d voice=%d number=%d words=%s' % (
        head(data), raw_id(data, 12), ttl, audience, voice, number, ','.join(str(w) for w in words))


def main():
    for line in sys.stdin:
        parts = line.split()
        if len(parts) != 2:
            print('error line: ' + line.strip(), flush=True)
            continue
        data = bytes.fromhex(parts[1])
        kind = int(parts[0])
        print(wingman(data) if kind == 37 else chatter(data) if kind == 68 else 'error type %d' % kind,
              flush=True)


if __name__ == '__main__':
    main()
