#pragma once
// Message 1049's notice (offline only): the player's squadron moved to another airbase. Window
// 6205 names the squadron and the airbase and marks the airbase on the theater picture.
void ShowSquadronRelocated();
