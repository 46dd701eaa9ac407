#pragma once
// How battalions and brigades choose their tactic from the ground group of the unit tactics table
// (UnitTactics.h). The ground unit kinds answer their CheckTactic and ChooseTactic with these; what
// a unit does under a particular tactic number is the business of its own movement and orders.
//
// One choice at a time: the facts a choice shares (supply, distance to the objective, whether
// that objective is friendly) are worked out by the first check of the choice and kept until
// the next choice or InvalidateTacticFacts; a check for another unit works them out again. Each check costs the
// entry's tests; a choice at most one check per entry of the ground group.
//
// Threads: the campaign thread only.
class UnitClass;

// The ground orders (a ground unit's orders value) and their names.
namespace GroundOrder {
enum : int {
  reserve = 0, capture, secure, assault, airborne, commando, defend, support, repair, airDefense, recon, radar,
  count
};
}
// The order's name ("" for a value beyond the table).
const char* GroundOrderName(int orders);

// The facts of the last check are forgotten: the next check works them out.
void InvalidateTacticFacts();

// The entry's score for the battalion, 0 when one of its tests fails.
int BattalionCheckTactic(UnitClass& unit, int index);
// Sets the battalion's tactic to the first entry of the ground group whose score, plus a chance
// draw of 0 or 1, reaches 2; the tactic chosen (0 for a battalion a player commands, which keeps
// its own).
int BattalionChooseTactic(UnitClass& unit);

// The entry's score for the brigade (its elements' supply averaged), 0 when a test fails.
int BrigadeCheckTactic(UnitClass& unit, int index);
// Sets the brigade's tactic to the first entry from 31 on with a score; the tactic chosen.
int BrigadeChooseTactic(UnitClass& unit);
