#!/usr/bin/env python3
"""Reads the unit palette files a program run wrote into a campaign folder and compares them with
the ground and naval lists as the palette's rules give them. Prints OK or what differs."""
import re
import sys

GROUND = [(1, 3, 2), (1, 3, 3), (1, 3, 4), (1, 1, 2), (1, 1, 3), (1, 6, 2), (1, 7, 2), (1, 9, 2), (1, 11, 2),
          (1, 14, 2), (2, 1, 1), (2, 1, 4), (2, 1, 5), (2, 1, 6), (2, 2, 3), (2, 3, 1), (2, 3, 5), (2, 6, 3),
          (2, 7, 3), (2, 9, 3), (2, 9, 6), (2, 10, 1), (2, 11, 3), (2, 11, 1), (2, 12, 4), (2, 12, 1), (2, 14, 1),
          (3, 1, 14), (3, 1, 8), (3, 1, 9), (3, 3, 6), (3, 6, 4), (3, 7, 4), (3, 8, 3), (3, 9, 4), (3, 11, 4),
          (3, 14, 4), (4, 1, 10), (4, 1, 11), (4, 1, 12), (4, 2, 1), (4, 3, 7), (4, 3, 8), (4, 3, 9), (4, 5, 2),
          (4, 6, 5), (4, 7, 5), (4, 8, 2), (4, 9, 5), (4, 12, 3), (4, 12, 2), (4, 11, 5), (4, 10, 2), (4, 10, 3),
          (4, 10, 4), (4, 14, 3), (5, 1, 7), (5, 1, 13), (5, 2, 2), (5, 3, 10), (5, 3, 11), (5, 4, 1), (5, 5, 1),
          (5, 6, 1), (5, 7, 1), (5, 8, 1), (5, 9, 1), (5, 10, 5), (5, 11, 6)]
NAVAL = [(2, 7, 1), (5, 3, 3), (5, 3, 4), (5, 3, 5), (5, 3, 6), (5, 4, 3), (5, 5, 3), (4, 3, 7), (1, 6, 1)]


def read(path, header):
    with open(path, newline='') as f:
        lines = f.read().split('\n')
    if lines[-1] != '':
        return None, 'no final newline'
    lines = lines[:-1]
    if lines[:len(header)] != header:
        return None, 'header %r' % lines[:len(header)]
    entries = []
    for line in lines[len(header):]:
        fields = line.split()
        if len(fields) != 3 or not all(re.fullmatch(r'-?\d+', f) for f in fields):
            return None, 'line %r is not three numbers' % line
        entry = tuple(int(f) for f in fields)
        if '%7d %7d %8d' % entry != line:
            return None, 'line %r is not "%%7d %%7d %%8d"' % line
        entries.append(entry)
    return entries, None


def main(folder):
    bad = []
    for name, header, expected in (('teunits.lst', ['// Side SubType Specific'], GROUND),
                                   ('te-navunits.lst', ['// Naval Units', '// Side SubType Specific'], NAVAL)):
        entries, problem = read(folder + '/' + name, header)
        if problem:
            bad.append('%s: %s' % (name, problem))
        elif entries != expected:
            bad.append('%s: %d entries differ' % (name, sum(a != b for a, b in zip(entries, expected)) +
                                                  abs(len(entries) - len(expected))))
    print('\n'.join(bad) if bad else 'OK')


if __name__ == '__main__':
    main(sys.argv[1])
