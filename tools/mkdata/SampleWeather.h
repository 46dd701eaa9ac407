#pragma once
// The sample theater's sky and weather in terrdata\korea\weather: the time-of-day table (tod.lst,
// and the same table as the time-of-day list's one entry in tod\), the bright stars (star.dat),
// the time-of-day and weather lists, one raw weather file; and the sample scenario's weather
// file (Campaign\Save\Save0.wth): scattered cloud with an overcast patch and a storm
// cell near the airbase. Each through the
// encoder beside its reader.
class Installation;

void WriteSampleWeather(const Installation& data);
