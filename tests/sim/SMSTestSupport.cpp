/*
 * Sets up the weapon tables and the jet that the stores tests work with. SetUp adds six air-to-air
 * missiles to the tables, so it runs after the base's SetUp and before stores are built. Jet then
 * gives a level aircraft at 1 g with a TestFireControl in the requested master mode, from which a
 * test changes the condition it is about.
 */
#include "SMSTestSupport.h"

#include "vortlib/classtable/ClassTable.h"

namespace simtest {

int TestFireControl::GetMasterModeGroup() const {
  switch (masterMode_) {
    case kGun:
    case kMissile: return 1;
    case kNav:
    case kILS: return 2;
    case kMissileOverride: return 3;
    case kDogfight: return 4;
    default: return 0;
  }
}

void SMSTest::SetUp() {
  StoresTest::SetUp();
  const std::pair<int, int> missiles[] = {{kRadar13, 13}, {kRadar48, 48}, {kRadar61, 61},
                                          {kIR16, 16},    {kIR17, 17},    {kIR18, 18}};
  // The records move when the tables grow: every weapon entry is linked again below.
  gClassTables.weapons.resize(kSMSTestWeapons);
  gClassTables.simWeapons.resize(kSMSTestWeapons);
  auto& entries = gClassTables.entries;
  for (const auto& [id, specific] : missiles) {
    const int index = static_cast<int>(entries.size());
    entries.push_back(gamelayer::MakeEntry(index, {1, 8, 6, 1, static_cast<uint8_t>(specific)}));
    entries.back().dataType = ClassDataKind::weapon;
    entries.back().dataIndex = static_cast<uint32_t>(id);
    WeaponClassData& data = gClassTables.weapons[static_cast<size_t>(id)];
    data.Index = static_cast<int16_t>(index);
    data.Weight = 200;
    data.Strength = 100;
    SimWeaponData& record = gClassTables.simWeapons[static_cast<size_t>(id)];
    record.weaponClass = 4;
    // This relies on the radar missiles' ids being numbered below the infrared ones.
    record.weaponType = id <= kRadar61 ? wtAim120 : wtAim9;
    record.weight = 200;
    record.domain = 1;
  }
  for (ClassTableEntry& entry : entries) {
    if (entry.dataType == ClassDataKind::weapon) entry.dataPtr = &gClassTables.weapons[entry.dataIndex];
  }
  // These domains are what StepWeaponClass selects by; the gun's 3 has the bits of both 1 and 2.
  gClassTables.simWeapons[kGun].domain = 3;
  gClassTables.simWeapons[kBomb].domain = 2;
}

AircraftClass* SMSTest::Jet(int masterMode) {
  AircraftClass* aircraft = Airborne();
  aircraft->FCC = std::make_unique<TestFireControl>(aircraft, 16);
  aircraft->FCC->SetMasterMode(masterMode);
  aircraft->theAirframe->nzcgb = 1.0f;
  aircraft->SetYPR(0.0f, 0.0f, 0.0f);
  // Being airborne matters, since DropBomb refuses on the ground.
  aircraft->UnSetFlag(SimFlag::onGround);
  aircraft->acFlags &= ~AircraftClass::kF16Type;  // no full avionics
  return aircraft;
}

}  // namespace simtest
