#pragma once
// The sample theater's 3D object database, terrdata\objects\RudazEre.HDR, .LOD and .TEX, and the
// strobe timing sim\acdata\strobetypes.lst. The models stand at the object numbers the class
// table's visual ids name (classes.txt):
//   101-103  the fighter: two levels of detail (the near one to 3000 ft, the coarse one to
//            40000 ft), a skin in two texture sets, the gear on switch 2, the elevator on degree
//            of freedom 0 and the ailerons on 6 and 7 (the simple models' numbers), a store slot
//            under the left wing, a strobe on switch 7 (script 15)
//   363      the landing light's spot on the ground (SampleLandingSpotModel.h)
//   1515     the effects' marker, a flagged post (SampleMarkerModel.h)
//   301-302  a runway piece: flat textured quads with their markings
//   311-312  a hangar: splitting nodes, its door on degree of freedom 0
//   341-342  a rotating beacon (script 9): the lamp head on degree of freedom 0, its beams on
//            switch 1
// Every other object of the list has no level of detail.
class Installation;

inline constexpr const char* kSampleObjectBase = "terrdata\\objects\\RudazEre";
namespace SampleObject {
enum : int { fighter = 101, fighterShadow = 104, runway = 301, hangar = 311, beacon = 341, count = 353 };
}
// The fighter's near level of detail reaches this range.
inline constexpr float kSampleFighterNearRange = 3000.0f;

void WriteSampleObjects(const Installation& data);
