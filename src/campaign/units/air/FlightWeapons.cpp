/*
 * Gives the flight a loadout if it has none, lets ChooseLoadout write weapons into entry 0 in
 * place, and marks the loadout dirty only when that call returns nonzero.
 */
#include "campaign/units/air/FlightWeapons.h"

#include <memory>

#include "campaign/units/air/Flight.h"
#include "campaign/units/air/LoadoutChoice.h"
#include "campaign/units/air/Squadron.h"

int LoadWeapons(FlightClass* flight, SquadronClass* squadron, const uint8_t* damageTable, int targetMovement,
                int count, uint32_t classBits, uint32_t guidanceBits) {
  if (flight == nullptr) return 0;
  if (flight->GetLoadoutCount() == 0) {
    auto loadout = std::make_unique<LoadoutStruct[]>(1);
    loadout[0].Clear();
    flight->SetLoadout(std::move(loadout), 1);
  }
  LoadoutStruct* loadout = flight->GetLoadout(0);
  if (loadout == nullptr) return 0;
  // Without a target description the entity's default modifiers stand for any target.
  const uint8_t* modifiers = damageTable != nullptr ? damageTable : flight->VortanEntity::GetDamageModifiers();
  // The vehicle type of slot 0 alone supplies the hardpoints, and a null squadron is passed on as
  // unlimited stores.
  const int loaded = ChooseLoadout(squadron, flight->GetSlotVehicleType(0), modifiers, targetMovement, count, classBits,
                                   guidanceBits, *loadout, flight->GetTimeOnTarget());
  if (loaded != 0) flight->MarkLoadoutDirty();
  return loaded;
}
