#pragma once
// What the sensors register with the layers below them at start-up: the radars the vehicles get,
// the radar data sets' loading, and the radar data's answers to the campaign and the features.
struct SimHooks;
struct SimVehicleHooks;
struct SimFeatureHooks;
struct SimMessageHooks;

void AddSensorsVehicleHooks(SimVehicleHooks& hooks);
void AddSensorsSimHooks(SimHooks& hooks);
void AddSensorsFeatureHooks(SimFeatureHooks& hooks);
// A lock message from another machine: the remote airplane's second sensor takes the target.
void AddSensorMessageHooks(SimMessageHooks& hooks);
