#pragma once
// The game modes' sample files in Campaign\Save: the dogfight's "New Game.dfs" (the default
// settings, through the dogfight's settings record), and instant action's defaults and wave files.
class Installation;

void WriteSampleGameModes(const Installation& data);
