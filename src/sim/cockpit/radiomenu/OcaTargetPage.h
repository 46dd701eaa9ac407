#pragma once
// The texts of the OCA target page (OcaTargetPage.cpp).
#include <string>
#include <vector>

// A runway end's number for a heading in degrees: the nearest integer to (heading + 0.5) / 10.
int RunwayEndNumber(int heading);
// The heading + 180, less 360 above 360 (360 itself stays).
int ReciprocalHeading(int heading);
// "Runway 5L/23R" and the marks; side negative: own end L, positive: R, 0: no letters.
std::string RunwayText(int heading, int side, const std::string& marks);
// " {+2-3}": for positions 1..vehicles, "+k" when k's primary target is the value, then "-k" when
// its secondary is; empty without a mark.
std::string AssignmentMarks(int value, int vehicles, const int (*primary)[4], const int (*secondary)[4]);
// The feature value bands in listing order (51-100, 41-50, 26-40, 10-25, 0-9); -1 unlisted.
int FeatureBand(int value);

// The runways of an objective as the page takes them: its point headers from the first along
// their next links, the runway headers whose runway index differs from the one taken last, until
// as many are taken as the objective has runways (the distinct runway indices of its chain).
struct OcaRunway {
  int header;   // the point header's index
  int index;    // its runway index: the item it goes to
  int heading;  // degrees
  int side;
};
struct OcaRunwayWalk {
  std::vector<OcaRunway> runways;
  int count = 0;          // the objective's runways
  bool complete = false;  // all were taken (the features then start after them)
};
OcaRunwayWalk WalkOcaRunways(int firstHeader);
