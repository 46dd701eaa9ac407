/*
 * Defines the constant tables that the header declares for the slot tree, formation geometry and
 * path steps. The three offset tables and the spreads share one row index, the formation number 0
 * to 6, so a formation change must touch the same row in each. The position index in a slot row
 * picks the column, and AddRotated turns the chosen pair into feet.
 */
#include "sim/ground/GroundAITables.h"

namespace groundai {

// Three companies of three platoons of three vehicles under slot 0, each company led by its slot
// 12, 24 or 36, each platoon by the first slot of its three.
const SlotRow kSlotTable[kSlots] = {
    {-1, kUnitLeader, 0},    {0, kVehicle, 1},         {0, kVehicle, 2},         // 0..2
    {0, kPlatoonLeader, 1},  {3, kVehicle, 1},         {3, kVehicle, 2},         // 3..5
    {0, kPlatoonLeader, 2},  {6, kVehicle, 1},         {6, kVehicle, 2},         // 6..8
    {0, kPlatoonLeader, 3},  {9, kVehicle, 1},         {9, kVehicle, 2},         // 9..11
    {0, kCompanyLeader, 1},  {12, kVehicle, 1},        {12, kVehicle, 2},        // 12..14
    {12, kPlatoonLeader, 1}, {15, kVehicle, 1},        {15, kVehicle, 2},        // 15..17
    {12, kPlatoonLeader, 2}, {18, kVehicle, 1},        {18, kVehicle, 2},        // 18..20
    {12, kPlatoonLeader, 3}, {21, kVehicle, 1},        {21, kVehicle, 2},        // 21..23
    {0, kCompanyLeader, 2},  {24, kVehicle, 1},        {24, kVehicle, 2},        // 24..26
    {24, kPlatoonLeader, 1}, {27, kVehicle, 1},        {27, kVehicle, 2},        // 27..29
    {24, kPlatoonLeader, 2}, {30, kVehicle, 1},        {30, kVehicle, 2},        // 30..32
    {24, kPlatoonLeader, 3}, {33, kVehicle, 1},        {33, kVehicle, 2},        // 33..35
    {0, kCompanyLeader, 3},  {36, kVehicle, 1},        {36, kVehicle, 2},        // 36..38
    {36, kPlatoonLeader, 1}, {39, kVehicle, 1},        {39, kVehicle, 2},        // 39..41
    {36, kPlatoonLeader, 2}, {42, kVehicle, 1},        {42, kVehicle, 2},        // 42..44
    {36, kPlatoonLeader, 3}, {45, kVehicle, 1},        {45, kVehicle, 2},        // 45..47
};

// Column 0 is the leader's own place. Row 0, column 1 with heading north: x += 2.5 * -1000 and y
// -= 2.5 * -1000, so the place lies 2500 feet behind and 2500 feet to the right.
const OffsetPair kCompanyOffsets[kFormations][4] = {
    {{0, 0}, {-1000, -1000}, {1000, -1000}, {0, -2000}},
    {{0, 0}, {0, -1000}, {0, -2000}, {0, -3000}},
    {{0, 0}, {-1000, -1000}, {1000, -1000}, {2000, -2000}},
    {{0, 0}, {-500, -1000}, {500, -1000}, {0, -2000}},
    {{0, 0}, {-1000, -1000}, {1000, -1000}, {2000, -2000}},
    {{0, 0}, {1000, -1000}, {2000, -500}, {0, -2000}},
    {{0, 0}, {-1000, 0}, {1000, 0}, {2000, 0}},
};

const OffsetPair kPlatoonOffsets[kFormations][4] = {
    {{0, 0}, {-300, -300}, {300, -300}, {0, -600}},
    {{0, 0}, {0, -250}, {0, -500}, {0, -750}},
    {{0, 0}, {-250, -250}, {250, -250}, {500, -500}},
    {{0, 0}, {-125, -250}, {125, -250}, {0, -500}},
    {{0, 0}, {-250, -250}, {250, -250}, {500, -500}},
    {{0, 0}, {250, -250}, {500, -500}, {0, -500}},
    {{0, 0}, {-250, 0}, {250, 0}, {500, 0}},
};

// Three columns suffice because kVehicle rows use index 1 or 2 and a leader stands at column 0.
const OffsetPair kVehicleOffsets[kFormations][3] = {
    {{0, 0}, {-100, -100}, {100, -100}},
    {{0, 0}, {0, -50}, {0, -100}},
    {{0, 0}, {-50, -50}, {50, -50}},
    {{0, 0}, {-50, -50}, {0, -100}},
    {{0, 0}, {-50, -50}, {50, -50}},
    {{0, 0}, {50, -50}, {100, -100}},
    {{0, 0}, {50, 0}, {-50, 0}},
};

// A row left out of this or an offset table would still compile and read as zeros.
const float kSpread[kFormations][2] = {{25, 25}, {7.5f, 5}, {12.5f, 12.5f}, {12.5f, 12.5f},
                                       {12.5f, 12.5f}, {12.5f, 12.5f}, {5, 50}};

// The first row steps east and the second north, unlike the sim's x north and y east. Direction 2
// (90 degrees) reads column 3 and gives (1, 0), one cell east.
const int16_t kPathSteps[2][18] = {
    {0, 0, 1, 1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -1, -1, 0},
    {0, 1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -1, -1, 0, 1, 0},
};

}  // namespace groundai
