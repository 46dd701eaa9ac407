/*
 * Writes the sample campaign's stations.dat with a single TACAN record for the airbase; folder is
 * joined to the file name as is, so it must end with its separator.
 */
#include "SampleStations.h"

#include <string>

#include "sim/avionics/navigation/TacanStationsFile.h"

void WriteSampleStations(const Installation& data, const char* folder, uint16_t airbaseCampId) {
  TacanStation airbase;
  airbase.campaignId = airbaseCampId;
  airbase.channel = 75;
  airbase.band = TacanList::X;
  airbase.atcValue = 1;
  data.WriteText(std::string(folder) + "stations.dat",
                 "; TACAN stations: campaign id, channel, band, ATC value, range (nm), flag, value\n" +
                     tacanfile::FormatStation(airbase));
}
