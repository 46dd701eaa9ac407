#pragma once
// The game window's user messages: every change of the game flow is one of these, posted (or
// sent where noted) to the game window and handled on the main thread.
#include <cstdint>

namespace GameFlow {
enum : uint32_t {
  kStart = 1025,              // start-up's second stage (posted by WM_CREATE)
  kCloseMenus = 1026,         // close the menus; with the automatic start flag, end the program
  kStartMenus = 1027,         // wParam: restart the theater's sound
  kCloseMenusOnly = 1028,
  kEnterInstantAction = 1029,
  kEnterSim = 1031,           // instant action and dogfight games
  kEnterSimTactical = 1033,
  kEnterSimCampaign = 1034,
  kStartLocalGame = 1035,     // lParam: game type (sent)
  kJoinRemoteGame = 1036,     // wParam: 1 preload, 2 all data, 3 data of kind lParam (sent)
  kRestartGame = 1037,
  kSaveGame = 1038,           // lParam: game type
  kJoinProgress = 1039,       // wParam: one progress bit
  kGameStarted = 1040,        // wParam: non-zero for a remote game
  kJoinFailed = 1041,
  kEndGame = 1042,            // (sent)
  kStoreMenuByte = 1043,
  kMissionChange = 1045,
  kCampaignPendingAction = 1046,
  kFlightGone = 1047,
  kSquadronRecalled = 1048,
  kCampaignTrees = 1049,
  kFlightNoLongerExists = 1050,
  kSlotNotFlyable = 1051,
  kIntroMovie = 1052,         // (sent)
  kCommitPendingStep = 1053,
  kMenusIdle = 1054,
  kCommsEvents = 1055,
  kGraphicsSetup = 1056,      // lParam: a record
  kRulesChanged = 1058,       // a joined game's rules changed (nothing acts on it yet)
  kReactivate = 1060,
  kConnectionStatus = 1061,   // wParam: code, lParam: value
  kDogfightEnd = 1062,
  kCampaignWindowRefresh = 1063,
  kDogfightRefresh = 1064,
  kRefreshFlightList30305 = 1065,
  kRefreshFlightList6100 = 1066,
  kPlannerMapRefresh = 1067,
  kRebuildGridMap = 1068,
  kCommitPendingStepFor = 1069,
  kCommsSession = 1070,
  kTacticalRefresh = 1071,
  kGameFull = 1072,
  kCommsChat = 1073,
  kMatchPlay = 1074,
  kLeaveCommsGame = 1076,
  kEnterDisplayMode = 1077,   // (sent)
  kLeaveDisplayMode = 1078,   // (sent)
  kDisplayNothing = 1079,
  kPlannerRefresh = 1080,
  kCampaignControl = 1081,
  kAutoSave = 1082,           // lParam: game type
  kCleanupCampaignScreens = 1083,  // wParam: 1 for the tactical engagement screen
};
}  // namespace GameFlow

// Asks the game screens of the current game's type to redraw (1064, 1065 or 1066): the menus'
// comms event queue registers the work (CommsEventQueue.h); until then nothing happens.
void PostGameScreenRefresh();
void SetGameScreenRefresh(void (*refresh)());
