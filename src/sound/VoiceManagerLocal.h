#pragma once
// What the voice manager's files share behind VoiceManager.h.
#include "sound/Conversation.h"
#include "sound/SoundGameHooks.h"
#include "vu/base/VuTime.h"

// The game's answers for one pass of the voice thread (or one tuning change), asked before any of
// the voice locks is taken.
struct VoiceFacts {
  VU_TIME now = 0;
  bool hasPlayerVehicle = false;
  VU_ID playerVehicle;
  bool hasLocal = false;
  SoundLocalPlayer local;
  bool campaign = false;
  bool hasTower = false;
  VU_ID tower;
  bool simFlying = false;
  bool hasCamera = false;
  float camera[3] = {};
  VU_ID flightController;
};

VoiceFacts GatherVoiceFacts();
bool FromPlayer(const Conversation& c, const VoiceFacts& facts);
bool ToPlayer(const Conversation& c, const VoiceFacts& facts);

// What serving a decode request leaves to do once the locks are left.
struct VoiceDecodeOutcome {
  int channel = -1;
  bool again = false;        // a request for the silent channel was dropped: the loop runs again at once
  bool startStream = false;  // a conversation's fragment was loaded: its stream must play
  bool setVolume = false;    // the radio distance gave the channel a volume
  int volume = 0;
  bool wake = false;         // the channel's other half is not full
};
