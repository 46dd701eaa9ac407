#pragma once
// Where the terrain map sends the theater's origin: the navigation points' SetLatLongOrigin when
// the map carries an origin, SetDefaultLatLongOrigin when it does not. The navigation points lie
// above the terrain and register themselves here; until they do, each call is reported as not
// built.
struct TheaterOriginHooks {
  void (*setOrigin)(float latitude, float longitude) = nullptr;
  void (*setDefaultOrigin)() = nullptr;
};

void SetTheaterOriginHooks(const TheaterOriginHooks& hooks);
TheaterOriginHooks CurrentTheaterOriginHooks();

void SendTheaterOrigin(float latitude, float longitude);
void SendDefaultTheaterOrigin();
