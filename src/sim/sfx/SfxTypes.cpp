/*
 * Holds the rules of the effect types in a constant table that is indexed by type and built at
 * compile time. Each entry names its type and gives two rules, the position form first and the
 * general form second, written as a chain of builder calls. BuildTable copies the entries to their
 * places, and SfxTypeRowOf hands out pointers into the result. The table never changes, so those
 * pointers stay good for the whole run and lookups need no set-up call.
 */
#include "sim/sfx/SfxTypes.h"

#include <array>

namespace {

// Small builders so that each row reads as its rules.
struct R : SfxRule {
  // Marks the rule as handled, so a bare R() differs from kNone even though it names no sprite,
  // trail or model. R adds no fields to SfxRule, so nothing is lost when a chain is stored as one.
  constexpr R() { handled = true; }
  constexpr R& S(int k) { sprite = static_cast<int16_t>(k); return *this; }
  // Also overwrites both sprite kinds, so an S call must come after it to have an effect. The
  // five-way picks leave them at -1; Pick(oddRand, 33, 31) means 33 for an odd rand and 31
  // otherwise.
  constexpr R& Pick(SfxPick p, int a = -1, int b = -1) {
    pick = p, sprite = static_cast<int16_t>(a), altSprite = static_cast<int16_t>(b);
    return *this;
  }
  constexpr R& Q(SfxQuad q) { quad = q; return *this; }
  constexpr R& Scaled(float k) { spriteScale = k; return *this; }
  // Negative values raise the sprite, as z grows downward: -0.5 at scale 20 puts it 10 higher.
  constexpr R& Z(float k, bool restore = false) { zShift = k, restoreZ = restore; return *this; }
  constexpr R& T(SfxTtl t) { ttl = t; return *this; }
  // An interval left at 0 means that the effect's own interval is kept, not that it becomes 0.
  constexpr R& C(SfxCount c, float i = 0.0f) { count = c, interval = i; return *this; }
  constexpr R& W(int w) { wind = static_cast<uint8_t>(w); return *this; }
  constexpr R& Trail(int k) { trail = static_cast<int16_t>(k); return *this; }
  constexpr R& Model(int v) { model = static_cast<int16_t>(v); return *this; }
  constexpr R& Ground(int v) { groundModel = static_cast<int16_t>(v); return *this; }
  // Other builders may join a special in the same chain, as type 80 does with its sprite and quad.
  constexpr R& X(SfxSpecial s) { special = s; return *this; }
};

// For a form that a type does not have: handled stays false.
constexpr SfxRule kNone{};
// Short names for the rows below. Inside R's own functions, a, b and ttl mean the parameters and
// the field instead, as the inner scope wins.
constexpr auto a = SfxQuad::a, b = SfxQuad::b, c = SfxQuad::c, matrix = SfxQuad::matrix;
constexpr auto display = SfxTtl::display, plusOne = SfxTtl::plusOne, minDisplay = SfxTtl::minDisplay,
               displayByNight = SfxTtl::displayByNight;
// Here ttl is a way to count, unlike the field of that name. The count by display time is called
// countDisplay because display already names a lifetime rule.
constexpr auto one = SfxCount::one, twiceTtl = SfxCount::twiceTtl, ttl = SfxCount::ttl,
               tenDisplay = SfxCount::tenDisplay, countDisplay = SfxCount::display;
constexpr auto fireball5 = SfxPick::fireball5, small5 = SfxPick::small5, oddRand = SfxPick::oddRand;
using enum SfxSpecial;

// Carries its type number, so entries may leave gaps and their order does not matter as long as no
// type appears twice.
struct Entry {
  int type;
  SfxTypeRow row;
};

// Shared by several types, so a change here reaches all of them.
constexpr SfxRule Fireball5() { return R().Pick(fireball5).T(plusOne).C(one); }
// Ten per second of display time at an interval of 0.1 fills that time: 2.5 s gives a count of 25,
// and 25 * 0.1 is 2.5 again.
constexpr SfxRule Sparking() { return R().S(25).Q(b).Scaled(0.2f).T(display).C(tenDisplay, 0.1f); }

// Type 0 shows how to read a row: its position form picks one of five fireballs, lives a second
// past the display time and counts 1. Its general form uses sprite 24 with a count of twice the
// lifetime, cut to a whole number, so 3.7 s gives 7 at intervals of 0.5.
constexpr Entry kEntries[] = {
    {0, {Fireball5(), R().S(24).C(twiceTtl, 0.5f)}},
    {1, {R().Pick(small5), R().S(1)}},
    {2, {R().S(2).T(display), R().S(2).T(display).W(2)}},
    {5, {R().X(groundExplosion), kNone}},
    {6, {kNone, R().S(2).Trail(8).W(1)}},
    {7, {kNone, R().S(3).Trail(8)}},
    {8, {R().S(0).C(one), R().S(1).C(one)}},
    {9, {R().S(2).T(display), kNone}},
    {10, {R().S(4).T(plusOne).C(one), kNone}},
    {11, {kNone, R().X(pitchedModel).C(one).Model(64)}},
    {12, {kNone, R().X(levelModel).Model(65)}},
    {13, {R().S(5), kNone}},
    {14, {R().S(11).T(display), R().S(11).T(display).W(2)}},
    {15, {R().S(12).T(display), R().S(12).T(display).W(2)}},
    {16, {R().S(13).T(display), R().S(13).T(display).W(2)}},
    {17, {R().S(3), R().S(3)}},
    {19, {R().X(crater).C(one), kNone}},
    {20, {kNone, R().C(one)}},
    {21, {kNone, R().S(15).Trail(9)}},
    {23, {R().S(17), kNone}},
    {24, {R().S(34), R().S(34).T(display)}},
    {30, {R().S(14).T(display), R().S(14).T(display)}},
    {32, {R().S(22).Q(b).Z(-1.0f), kNone}},
    {36, {kNone, R().X(tracerYellow)}},
    {37, {R().S(21).Q(a).C(ttl, 1.0f), kNone}},
    {38, {R().X(dirtExplosion).C(one), kNone}},
    {39, {R().S(23).Q(c).C(one), kNone}},
    {40, {kNone, R().S(11).Q(c)}},
    {41, {kNone, R().Trail(8)}},
    {43, {Fireball5(), kNone}},
    {44, {Sparking(), Sparking()}},
    {45, {R().S(26).Q(a).Z(-0.5f, true).C(one), kNone}},
    {46, {R().S(27).Q(matrix).Z(-0.5f).T(display), kNone}},
    {49, {kNone, R().Pick(oddRand, 33, 31)}},
    {50, {R().X(dustBlast).C(one), kNone}},
    {51, {R().S(37).T(display), kNone}},
    {52, {kNone, R().Trail(15)}},
    {53, {kNone, R().X(fragmentTrailB).Trail(17)}},
    {54, {Fireball5(), kNone}},
    {56, {kNone, R().Trail(18)}},
    {57, {R().S(21).Q(a), kNone}},
    {58, {R().S(30).T(display), R().S(30).T(display).W(2)}},
    {59, {R().S(30).T(display), R().S(30).T(minDisplay)}},
    {60, {kNone, R().X(smokingDebris)}},
    {61, {kNone, R().X(tracerYellow)}},
    {62, {kNone, R().S(31)}},
    {63, {kNone, R().S(32)}},
    {64, {kNone, R().S(33)}},
    {65, {Sparking(), kNone}},
    {66, {R(), kNone}},
    {67, {R().S(4).T(plusOne), kNone}},
    {68, {Fireball5(), kNone}},
    {69, {R().S(35).Q(matrix).Z(-0.5f).T(display), kNone}},
    {70, {R().S(36).T(display), kNone}},
    {71, {R().S(37).T(display), kNone}},
    {72, {R().S(0), kNone}},
    {73, {kNone, R().S(38)}},
    {74, {R().C(one), kNone}},
    {75, {R().C(one), kNone}},
    {76, {kNone, R().X(smokingDebrisB)}},
    {77, {R().S(39).Q(a).T(display).C(countDisplay, 1.0f), R().S(39).Q(a).T(display).C(countDisplay, 1.0f)}},
    {78, {R().S(39).Q(a), R().S(39).Q(a).T(display)}},
    {79, {R().S(40), R().X(damageSmoke).W(1)}},
    {80, {kNone, R().X(velocityStreak).S(29).Q(matrix)}},
    {81, {R().S(41).Q(a), kNone}},
    {82, {R().S(42).Q(a), kNone}},
    {83, {R().S(43).Q(a), kNone}},
    {84, {kNone, R().X(dyingFire)}},
    {85, {R().S(44).Q(a).T(display), R().S(44).Q(a).T(display)}},
    {86, {R().S(45).Q(a).T(display), R().S(45).Q(a).T(display)}},
    {87, {R().S(46).Q(a).T(display), R().S(46).Q(a).T(display)}},
    {88, {R().S(47).Q(a), R().S(47).Q(a).T(display)}},
    {89, {R().S(48).Q(a), R().S(48).Q(a).T(display)}},
    {90, {R().S(49).Q(a), R().S(49).Q(a).T(display)}},
    {91, {kNone, R().Pick(oddRand, 50, 2).T(display).W(2)}},
    {92, {R().S(51).T(display), R().S(51).T(display).W(1)}},
    {93, {kNone, R().S(52).T(display).W(1)}},
    {94, {R().S(53).Q(a).T(display), kNone}},
    {95, {R().S(54).T(display), R().S(54).T(display)}},
    {96, {kNone, R().X(dyingFire)}},
    {99, {R(), R().C(one)}},
    {102, {R().S(55).T(display), R().S(55).T(display).W(2)}},
    {103, {R().S(56).T(displayByNight), kNone}},
    {104, {R().S(57), kNone}},
    {106, {kNone, R().Trail(2).C(one)}},
    {107, {R().Ground(127), kNone}},
    {108, {R().Ground(128), kNone}},
    {109, {R().Ground(129), kNone}},
    {110, {kNone, R().Pick(oddRand, 59, 60).T(display).W(1)}},
    {111, {kNone, R().S(61).T(display).W(1)}},
    {112, {Fireball5(), kNone}},
    {113, {R().S(0).C(one), R().S(1).C(one)}},
    {114, {R().C(one), kNone}},
    {115, {R().C(one), kNone}},
    {116, {R().S(62).T(display).C(one), kNone}},
    {117, {kNone, R().X(spark)}},
    {118, {kNone, R().X(flatSprite).S(63).Q(matrix).Z(-0.5f).T(minDisplay)}},
    {119, {R().X(markerModel), kNone}},
    {121, {R().S(64).T(display), R().S(64).T(display).W(1)}},
    {122, {R().S(65).T(display), R().S(65).T(display).W(1)}},
};

// Types without an entry, such as 3, keep two unhandled rules. If a type appeared twice, the later
// entry would win.
constexpr std::array<SfxTypeRow, kSfxTypeCount> BuildTable() {
  std::array<SfxTypeRow, kSfxTypeCount> table{};
  for (const Entry& entry : kEntries) table[static_cast<size_t>(entry.type)] = entry.row;
  return table;
}

// Being constexpr, it makes the compiler run BuildTable, so an entry with a type outside the table
// stops the build instead of writing past the array.
constexpr std::array<SfxTypeRow, kSfxTypeCount> kTable = BuildTable();

}  // namespace

// A row that is not null can still hold an unhandled form, so callers must check handled in the
// rule they use.
const SfxTypeRow* SfxTypeRowOf(int type) {
  return type >= 0 && type < kSfxTypeCount ? &kTable[static_cast<size_t>(type)] : nullptr;
}
