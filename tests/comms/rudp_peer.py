#!/usr/bin/env python3
"""A peer of the game's reliable-UDP channel written from its packet tables alone.

It speaks the plain control packets (the tag and the flags byte: 0 request, 1 accept, 2 confirm,
3 keep-alive with a 4-byte tick count, 6 close, 7 close before use), reads nothing behind the type
of a control packet but the keep-alive's tick, and sends data packets of the documented layout:

    flags  0x10 ordinary acknowledgement (2), 0x08 urgent acknowledgement (2), 0x20 sequence (2),
           0x40 the urgent stream (no field), 0x04 message number (2), fragment index (1) and
           count (1) for messages of more than one fragment, then the payload (0x20)

every number least significant byte first, fragments of 500 - 13 = 487 bytes. Packets from the
program may come compressed (qrv1_peer.unpack).

    rudp_peer.py OWN_ADDRESS PROGRAM_ADDRESS PORT MODE

MODE "answer": waits for the program's request and answers it; once the messages have gone both
ways, this peer closes the link. MODE "ask": asks at once (both sides ask), and waits for the
program to close. Prints one line per check; exits 1 on the first failure.
"""
import socket
import struct
import sys
import time

from qrv1_peer import TAG, check, unpack

UNIT = 500 - 13
REQUEST, ACCEPT, CONFIRM, KEEP_ALIVE, CLOSE, CLOSE_UNUSED = 0, 1, 2, 3, 6, 7
ORDINARY, URGENT = 0, 1

PEER_MESSAGES = [
    (ORDINARY, b"hello from the peer"),
    (ORDINARY, bytes((i * 31 + 7) % 256 for i in range(1200))),
    (URGENT, b"urgent from the peer"),
]
PROGRAM_MESSAGES = [b"reply from the program", bytes((i * 13 + 5) % 251 for i in range(1000))]


def before(a, b):
    """a comes before b in 16-bit serial order."""
    return ((a - b) & 0xFFFF) & 0x8000 != 0


class Link:
    def __init__(self, sock, to):
        self.sock, self.to = sock, to
        self.state = 0
        self.last_control = 0.0
        self.next_sequence = [0, 0]
        self.message_number = 0
        self.unacked = [{}, {}]  # sequence -> [packet, last sent]
        self.received_mark = [0, 0]
        self.delivered_mark = [0, 0]
        self.pieces = [{}, {}]  # sequence -> (message number, index, count, payload)
        self.delivered = []
        self.controls = []  # (type, length from the flags on) of every control packet received
        self.peer_closed = False

    def send_control(self, kind):
        self.sock.sendto(TAG + bytes([0x80 | kind]), self.to)
        self.last_control = time.monotonic()

    def acks(self):
        return struct.pack("<HH", self.received_mark[ORDINARY], self.received_mark[URGENT])

    def send_ack(self):
        self.sock.sendto(TAG + bytes([0x18]) + self.acks(), self.to)

    def queue(self, stream, message):
        count = (len(message) - 1) // UNIT + 1
        if count > 1:
            self.message_number = self.message_number % 0xFFFF + 1
        for index in range(count):
            self.next_sequence[stream] = (self.next_sequence[stream] + 1) & 0xFFFF
            sequence = self.next_sequence[stream]
            flags = 0x20 | 0x18 | (0x40 if stream == URGENT else 0) | (0x04 if count > 1 else 0)
            fields = struct.pack("<H", sequence)
            if count > 1:
                fields += struct.pack("<HBB", self.message_number, index, count)
            payload = message[index * UNIT:(index + 1) * UNIT]
            packet = [bytes([flags]), fields, payload]
            self.unacked[stream][sequence] = [packet, 0.0]

    def transmit_due(self):
        now = time.monotonic()
        for stream in (URGENT, ORDINARY):
            wait = 0.75 if stream == URGENT else 1.5
            for entry in self.unacked[stream].values():
                if now - entry[1] > wait:
                    flags, fields, payload = entry[0]
                    # The acknowledgements are taken fresh on every sending.
                    self.sock.sendto(TAG + flags + self.acks() + fields + payload, self.to)
                    entry[1] = now

    def take_ack(self, stream, ack):
        for sequence in list(self.unacked[stream]):
            if not before(ack, sequence):
                del self.unacked[stream][sequence]

    def process(self, packet):
        flags = packet[4]
        if flags & 0x80:
            kind = flags & 0x0F
            self.controls.append((kind, len(packet) - 4))
            if kind == REQUEST:
                self.state = 1
                self.send_control(ACCEPT)
            elif kind == ACCEPT:
                self.state = 2
                self.send_control(CONFIRM)
                self.state = 5
            elif kind == CONFIRM:
                self.state = 5
            elif kind in (CLOSE, CLOSE_UNUSED):
                self.peer_closed = True
            return
        if self.state != 5:
            return
        at = 5
        if flags & 0x10:
            self.take_ack(ORDINARY, struct.unpack_from("<H", packet, at)[0])
            at += 2
        if flags & 0x08:
            self.take_ack(URGENT, struct.unpack_from("<H", packet, at)[0])
            at += 2
        if not flags & 0x20:
            return
        (sequence,) = struct.unpack_from("<H", packet, at)
        at += 2
        number, index, count = 0, 0, 1
        if flags & 0x04:
            number, index, count = struct.unpack_from("<HBB", packet, at)
            at += 4
        stream = URGENT if flags & 0x40 else ORDINARY
        if not before(self.received_mark[stream], sequence):
            self.send_ack()  # sent again: our acknowledgement was missed
            return
        self.pieces[stream][sequence] = (number, index, count, packet[at:])
        while (self.received_mark[stream] + 1) & 0xFFFF in self.pieces[stream]:
            self.received_mark[stream] = (self.received_mark[stream] + 1) & 0xFFFF
        self.deliver(stream)
        self.send_ack()

    def deliver(self, stream):
        while True:
            first = (self.delivered_mark[stream] + 1) & 0xFFFF
            head = self.pieces[stream].get(first)
            if head is None or head[1] != 0:
                return
            count = head[2]
            sequences = [(first + i) & 0xFFFF for i in range(count)]
            if any(s not in self.pieces[stream] for s in sequences):
                return
            message = bytearray()
            for i, s in enumerate(sequences):
                number, index, _, payload = self.pieces[stream].pop(s)
                if number != head[0] or index != i:
                    check(False, "fragment %d of message %d is in its place" % (i, head[0]))
                message += payload
            self.delivered.append(bytes(message))
            self.delivered_mark[stream] = sequences[-1]

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                datagram, sender = self.sock.recvfrom(2048)
            except socket.timeout:
                return
            if sender[0] != self.to[0]:  # the program sends from a socket of its own
                continue
            packet, _ = unpack(datagram)
            if packet[:4] == TAG and len(packet) > 4:
                self.process(packet)


def run(link, mode, deadline):
    def wait(condition, what):
        while not condition():
            if time.monotonic() > deadline:
                check(False, what)
            # The state's control packet again every 750 ms while the link is not up; asking only
            # when this peer is the one that asks.
            if time.monotonic() - link.last_control > 0.75:
                if link.state == 1 or (link.state == 0 and mode == "ask"):
                    link.send_control(ACCEPT if link.state == 1 else REQUEST)
            link.transmit_due()
            link.pump(0.02)

    if mode == "ask":
        link.send_control(REQUEST)
    wait(lambda: link.state == 5, "the link is up")
    check(True, "the link is up")
    if mode == "answer":
        check(link.controls[0] == (REQUEST, 1), "the program's request is the plain 5-byte packet")
        check((CONFIRM, 1) in link.controls, "the program's confirm is the plain 5-byte packet")

    for stream, message in PEER_MESSAGES:
        link.queue(stream, message)
    wait(lambda: not link.unacked[ORDINARY] and not link.unacked[URGENT], "the program acknowledged our messages")
    check(True, "the program acknowledged our messages")
    wait(lambda: len(link.delivered) == len(PROGRAM_MESSAGES), "the program's messages arrived")
    check(link.delivered == PROGRAM_MESSAGES, "the program's messages arrived whole and in order")

    if mode == "answer":
        for _ in range(3):
            link.send_control(CLOSE)
            time.sleep(0.1)
        check(True, "closed")
    else:
        wait(lambda: link.peer_closed, "the program closed")
        closes = [c for c in link.controls if c[0] in (CLOSE, CLOSE_UNUSED)]
        check(closes[0] == (CLOSE, 1), "the program's close is the plain 5-byte packet")


def main():
    own, program, port, mode = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((own, port))
    sock.settimeout(0.02)
    link = Link(sock, (program, port))
    print("bound", flush=True)
    run(link, mode, time.monotonic() + 10.0)


if __name__ == "__main__":
    main()
