#pragma once
// Registers the aircraft's constructor with the sim object factory (SimObjectFactory.h), keeping
// the constructors the other vehicle classes registered.
void RegisterAircraftFactory();
