#pragma once
// The numbers the ground attack's files share: the missions it tells apart, its distances, the
// flight commands it sends and the clock.
#include <cmath>
#include <cstdint>

#include "sim/core/objects/SimDriver.h"
#include "vu/base/VuTime.h"

namespace groundattack {

// Missions (the campaign's mission numbers).
inline constexpr int kSeadStrike = 11, kSeadEscort = 12, kOcaStrike = 13, kStrike = 15, kFac = 19, kOnCallCas = 20,
                     kPrePlanCas = 21, kCas = 22, kSad = 23, kInt = 24, kBai = 25, kRecon = 29, kBda = 30,
                     kAirlift = 33, kSar = 34;
inline bool IsCas(int mission) { return mission == kCas || mission == kOnCallCas; }
inline bool IsReconOrBda(int mission) { return mission == kRecon || mission == kBda; }
inline bool IsSearchMission(int mission) { return mission == kSad || mission == kInt || mission == kBai; }

// Distances (feet; 1 nm = 6,076.21 feet).
inline constexpr float kNm = 6076.21f;
inline constexpr float kOneNm = 6076.21f, kOneTwoNm = 7291.45f, kOneThreeNm = 7899.07f, kOneEightNm = 10937.18f,
                       kTwoNm = 12152.42f, kThreeNm = 18228.63f, kThreeFiveNm = 21266.74f, kFourNm = 24304.84f,
                       kFiveNm = 30381.05f, kFiveFiveNm = 33419.16f, kSixFiveNm = 39495.37f, kSevenNm = 42533.48f,
                       kSevenFiveNm = 45571.58f, kPointTwoNm = 1215.24f;
// Within 5 nm as a squared distance.
inline constexpr float kFiveNm2 = 923008512.0f;
inline constexpr float kKnot = 1.687836f;
inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegree = kPi / 180.0f;

// Times (ms).
inline constexpr VU_TIME kRecheckMs = 5000, kFlightCommandMs = 60000, kFacWaitMs = 60000, kPullOffMs = 5000,
                         kOcaTargetMs = 180000, kKeepLasingMs = 40000, kSecondReleaseMs = 500,
                         kEngageBlockMs = 7200000, kRocketVolleyMs = 15000;

// The flight commands (the wingman command numbers) and the extent that reaches the whole flight.
inline constexpr uint32_t kWMWedge = 1, kWMTrail = 2, kWMAssignTarget = 9, kWMShooterMode = 11, kWMCoverMode = 12,
                          kWMRejoin = 23;
inline constexpr int kAiFlight = 2;
// The radio calls of the IP check.
inline constexpr int kEngageCall = 74, kPermissionCall = 175;
// The FAC dialogue codes after a target is taken.
inline constexpr uint32_t kFacOwnTarget = 6, kFacOtherTarget = 7;
// Waypoint flag of the target waypoint and the actions of a target search.
inline constexpr uint32_t kTargetWaypointFlag = 0x1;
inline constexpr int kCasAction = 9, kSearchAndDestroyAction = 16, kSeadAction = 19;

inline VU_TIME Now() { return gSimElapsedMs.load(); }
inline bool Passed(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(time - now) <= 0; }
inline float Dist(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace groundattack
