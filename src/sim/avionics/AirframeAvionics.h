#pragma once
// What the HUD reads of the aircraft's airframe data and radar altimeter: the warning sounds of
// its auxiliary data, and the values the flight model's type data will carry (the radar altimeter
// fitted, its low-altitude display kind, the reference speeds and altitude of the speed cues, the
// weight figure). Those the flight model does not carry yet report the airframe's function as not
// built yet and answer as an aircraft with a radar altimeter and no reference values would.
class AircraftClass;
class AirframeClass;

namespace airframeavionics {
int LowAltitudeSound(const AirframeClass& af);
int FuelWarningSound(const AirframeClass& af);
bool HasRadarAltimeter(const AirframeClass& af);
// The airframe's own validity test: the radar altimeter switched on and powered.
bool RadarAltimeterWorks(const AircraftClass& aircraft);
// 0 no ALOW setting shown, 1 the ALOW text steady below the setting, other: it blinks.
int LowAltitudeDisplayKind(const AirframeClass& af);
float ReferenceSpeed(const AirframeClass& af, int kind);
float ReferenceAltitude(const AirframeClass& af);
float WeightFigure(const AirframeClass& af);
}  // namespace airframeavionics
