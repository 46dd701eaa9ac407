#pragma once
// The trails' sample data in terrdata\objects: trail.dat with kinds 0 to 18 (missile exhaust and
// smoke, fire, gun smoke, contrails and the smoke of damaged aircraft and of the effects) written
// by the trail library's own line writer, and the six trail textures "MisTrail.gif",
// "FireTrail.gif", "SmokeTrail.gif", "GunTrail.apl", "Trail1.gif" and "Trail2.gif".
class Installation;

void WriteSampleTrails(const Installation& data);
