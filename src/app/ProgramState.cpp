#include "app/ProgramState.h"

bool gAutoStart = true;
bool gPlayMovies = true;
uint8_t gServerMode = 0;
bool gGameSwitch = true;
bool gDeveloperFlag = false;
bool gProcessorHas3DNow = false;
std::string gGameName;
std::string gMissionFileBase = "mission";

std::atomic<bool> gMenusRunning{false};
std::atomic<bool> gInSim{false};
bool gFirstCommandLineStart = true;
std::atomic<uint32_t> gJoinProgressTime{0};
std::atomic<bool> gJoinWait{false};
std::atomic<int> gSimMouseX{0}, gSimMouseY{0};
std::atomic<bool> gSimCursorMode{false};
std::atomic<uint32_t> gSimCursorTime{0};
std::atomic<int32_t> gSimBusyTime{0}, gUiBusyTime{0};
int gCursorDisplayCount = 0;
bool gMenuHiResFlag = true;
