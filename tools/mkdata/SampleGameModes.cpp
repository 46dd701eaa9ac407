#include "SampleGameModes.h"

#include "Installation.h"
#include "campaign/modes/Dogfight.h"

void WriteSampleGameModes(const Installation& data) {
  data.WriteBytes("Campaign\\Save\\New Game.dfs", DogfightSettings{}.Bytes());
}
