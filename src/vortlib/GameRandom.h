#pragma once
// The game's small random helpers over the process's 15-bit generator (platform::Rand, 0..32767).
// The arithmetic is single precision and the conversions truncate, so the integer helpers never
// reach their upper bound + 1: at the largest draw RandomInt5 gives (int)(1 x 4.9999) = 4.
int RandomInt3();     // 0..2: (int)(rand / 32767 x 2.9999)
int RandomInt5();     // 0..4: (int)(rand / 32767 x 4.9999)
int RandomInt6();     // 0..5: (int)(rand / 32767 x 5.9999)
float RandomSigned(); // -1.0..1.0: 1 - 2 x rand / 32767
float RandomUnitFloat(); // 0.0..1.0: rand / 32767
