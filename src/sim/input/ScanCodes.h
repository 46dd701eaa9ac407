#pragma once
// Scan codes of the keys the input code and the key files name (the PC keyboard's set 1, with
// 0x80 added for the extended keys).
namespace Scan {
enum : int {
  escape = 1, key1 = 2, key2 = 3, key9 = 10, key0 = 11, minus = 12, equals = 13, backspace = 14, tab = 15,
  q = 16, w = 17, e = 18, r = 19, t = 20, y = 21, u = 22, i = 23, o = 24, p = 25,
  enter = 28, leftCtrl = 29, grave = 41,
  a = 30, s = 31, d = 32, f = 33, g = 34, h = 35, j = 36, k = 37, l = 38,
  leftShift = 42, z = 44, x = 45, c = 46, v = 47, b = 48, n = 49, m = 50, comma = 51, period = 52, slash = 53,
  rightShift = 54, leftAlt = 56, space = 57,
  f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68,
  pad7 = 71, pad8 = 72, pad9 = 73, padMinus = 74, pad4 = 75, pad5 = 76, pad6 = 77, padPlus = 78,
  pad1 = 79, pad2 = 80, pad3 = 81, pad0 = 82, padPeriod = 83, f11 = 87, f12 = 88,
  padEnter = 156, rightCtrl = 157, padSlash = 181, printScreen = 183, rightAlt = 184,
  home = 199, up = 200, pageUp = 201, left = 203, right = 205, end = 207, down = 208, pageDown = 209,
  insert = 210, del = 211,
};
}  // namespace Scan
