#pragma once
// The kinds of damage a weapon does; a damage-modifier table gives, per kind, the percent of that
// damage an entity takes (one byte each, in this order).
#include <cstdint>

enum DamageType : int {
  NoDamage = 0,
  PenetrationDam = 1,
  HighExplosiveDam = 2,
  HeaveDam = 3,
  IncendairyDam = 4,
  ProximityDam = 5,
  KineticDam = 6,
  HydrostaticDam = 7,
  ChemicalDam = 8,
  NuclearDam = 9,
  OtherDam = 10,
};

inline constexpr int kDamageTypes = 11;
