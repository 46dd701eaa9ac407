// The unit kinds that are built, registered with the unit factories.
#include "campaign/Flight.h"
#include "campaign/UnitFactory.h"

void RegisterUnitBuilders() {
  SetUnitBuilder(UnitKind::flight, FlightBuilder());
}
