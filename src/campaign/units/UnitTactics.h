#pragma once
// The unit tactics table: what a unit does under each tactic number (1-based; 0 none).
struct TacticData;

// The table's entry of the number; null for 0 or a number the table does not hold.
const TacticData* GetTactic(int number);
