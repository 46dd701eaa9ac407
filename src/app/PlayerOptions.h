#pragma once
// The pilot's simulation, display, sound and controller choices.
//
// File "<data>\config\<pilot>.pop2" (or the older name ".pop", same layout): the 484-byte record
// below, little-endian, no head. Newer versions appended fields, so a shorter file is an older
// version: it is read over the defaults and FillMissing gives the fields it lacks their defaults.
// A longer file is refused. The fields that only other subsystems read are named after what they
// are there; their offsets, sizes and defaults are fixed here.
//
// The rules of a network game restrict the options (ComplyWithRules). Loading never fails its
// caller: every failure falls back to the defaults and is told on the debug output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ByteFields.h"

class RulesClass;
// The campaign map's layers as the player left them: the layer bits of each category, the ground
// level (0..2) and three switches.
struct MapOptionBits {
  static constexpr uint32_t kIdentifySwitch = 0x10000000;  // in `flights`
  uint32_t objectives = 0;
  uint32_t ground = 0;       // kinds 1, 2, 4
  uint32_t taskForces = 0;   // kinds 2, 4
  uint32_t threats = 0;      // kinds 1, 2, 4, 8
  uint32_t flights = 0;      // kinds 4, 16, 32, 64, 128 and the identification switch
  uint32_t groundLevel = 0;
  uint8_t bullseye = 0, labels = 0, frontLine = 0;
};

class PlayerOptionsClass {
 public:
  static constexpr size_t kRecordSize = 484;
  static constexpr int kVolumeCount = 10;
  static constexpr int kDeviceCount = 6;
  static constexpr size_t kDeviceIdSize = 16;
  static constexpr size_t kNameSize = 32;
  // The simulation bits and display bits the rules can withhold.
  static constexpr uint32_t kRuledSimFlags = 0x27f;
  static constexpr uint32_t kRuledDisplayFlags = 0x21;
  static constexpr uint32_t kUnlimitedStores = 0x100;

  PlayerOptionsClass();

  // Every default but the landing and taxi level's, then Apply and the texture setting.
  void SetDefaults();
  // Gives the fields that a file of `size` bytes lacks their defaults.
  void FillMissing(size_t size);
  // 1 when a file was read, 0 when the defaults were taken. A file of a size no version stored,
  // one too long, and levels outside their values (which take their defaults) are named to the
  // player with the file.
  int LoadOptions(const char* pilot);
  // 1 when the file was written, 0 when it could not be.
  int SaveOptions(const char* pilot);
  // Hands the volumes to the sound system and the menus and picks the plain matrix routines.
  void Apply() const;
  // Restricts the options to what the rules allow; InCompliance: nothing would change.
  void ComplyWithRules(const RulesClass& rules);
  bool InCompliance(const RulesClass& rules) const;

  void Encode(uint8_t* bytes) const;
  void Decode(const uint8_t* bytes);

  // Offset Size  Field (default)
  //      0    4  GeneralFlags: option bits of the menus and campaign screens (27)
  //      4    4  TextureLevel (4)             8  4  ViewDistance, float (80.0)
  //     12    4  TerrainLevelBias (0)        16  4  ObjectFlags (1)
  //     20    4  ObjectDetail, float (2.0)   24  4  ObjectScale, float (1.0; the rules' maximum)
  //     28    4  FeaturePercent (100)        32  4  FeatureDetail (5)
  //     36    4  RecordingSizeMB (5)         40  4  SfxLevel, float (5.0)
  //     44    4  PlayerBubble, float (1.0; copied into the player's session)
  //     48    4  SimFlags (0; 0x100 unlimited stores; the rules limit 0x27f)
  //     52    4  FlightModel (2)             56  4  WeaponEffects (2)
  //     60    4  AvionicsLevel (3 = realistic avionics)
  //     64    4  SimulationLevel (2)         68  4  LandingTaxiLevel (3)
  //     72    4  PadlockLevel (1)            76  4  CockpitPanelLevel (2)
  //     80    4  DisplayFlags (32; the rules limit 0x21)
  //     84   24  CampaignLevels[6] (2 each) 108  4  CampaignValueA (100)  112 4 CampaignValueB (100)
  //    116   40  GroupVolume[10] (0)        156  4  Realism, float 0..1 (0.25; the realism rating / 100)
  //    160   32  KeyFile, text ("keystrokes")
  //    192   16  JoystickId, device instance id (zero)
  //    208    4  CampaignSimValue (0)
  //    212    1  CockpitOption (1)   213 1 RenderOption (1)   214 1 SetupOptionA (0)
  //    215    1  SetupOptionB (0)    216 1 TextureOption (1)  217 1 WindowedOption (1)
  //    218    2  unused              220 4 MapValue (2)
  //    224    1  SimDisplayOptionA (1)  225 1 MessageOption (1)  226 1 SimDisplayOptionB (1)
  //    227    1  unused              228 4 UploadSpeed (3300)   232 4 DownloadSpeed (3300), bytes/s
  //    236   28  AtoSort (zero)
  //    264   96  DeviceIds[6] (zero)    360 24 DeviceAxis[6] (2, 3, 4, 5, -1, -1)
  //    384    6  DeviceAxisFlags[6] (0) 390  2 unused
  //    392    4  TextureSetting (0)     396  4 SimDisplayOptionC (1)
  //    400   32  CockpitName, text ("Default")
  //    432    4  RenderSetting (0)
  //    436    4  ServerUploadSpeed (0)  440 4 ServerDownloadSpeed (0): the "-h" pair, 0 default
  //    444    4  ClientUploadSpeed (0)  448 4 ClientDownloadSpeed (0): the "-j" pair, 0 default
  //    452    1  HostWithPassword (0)   453 1 CommsTab (0; 1 LAN, 2 Internet)  454 2 CommsSpare (zero)
  //    456   28  MapOptionBits: the campaign map's layers (all zero; see MapOptionBits)
  template <class Io>
  void Fields(Io& io) {
    io.S32(GeneralFlags, 27);
    io.S32(TextureLevel, 4);
    io.F32(ViewDistance, 80.0f);
    io.S32(TerrainLevelBias, 0);
    io.S32(ObjectFlags, 1);
    io.F32(ObjectDetail, 2.0f);
    io.F32(ObjectScale, 1.0f);
    io.S32(FeaturePercent, 100);
    io.S32(FeatureDetail, 5);
    io.S32(RecordingSizeMB, 5);
    io.F32(SfxLevel, 5.0f);
    io.F32(PlayerBubble, 1.0f);
    io.U32(SimFlags, 0);
    io.S32(FlightModel, 2);
    io.S32(WeaponEffects, 2);
    io.S32(AvionicsLevel, 3);
    io.S32(SimulationLevel, 2);
    io.S32(LandingTaxiLevel, 3);
    io.S32(PadlockLevel, 1);
    io.S32(CockpitPanelLevel, 2);
    io.U32(DisplayFlags, 32);
    for (int32_t& level : CampaignLevels) io.S32(level, 2);
    io.S32(CampaignValueA, 100);
    io.S32(CampaignValueB, 100);
    for (int32_t& volume : GroupVolume) io.S32(volume, 0);
    io.F32(Realism, 0.25f);
    io.Text(KeyFile, kNameSize, "keystrokes");
    io.Bytes(JoystickId, kDeviceIdSize);
    io.S32(CampaignSimValue, 0);
    io.U8(CockpitOption, 1);
    io.U8(RenderOption, 1);
    io.U8(SetupOptionA, 0);
    io.U8(SetupOptionB, 0);
    io.U8(TextureOption, 1);
    io.U8(WindowedOption, 1);
    io.Reserved(2);
    io.S32(MapValue, 2);
    io.U8(SimDisplayOptionA, 1);
    io.U8(MessageOption, 1);
    io.U8(SimDisplayOptionB, 1);
    io.Reserved(1);
    io.S32(UploadSpeed, 3300);
    io.S32(DownloadSpeed, 3300);
    io.Bytes(AtoSort, sizeof AtoSort);
    for (uint8_t* id : {DeviceIds[0], DeviceIds[1], DeviceIds[2], DeviceIds[3], DeviceIds[4], DeviceIds[5]}) {
      io.Bytes(id, kDeviceIdSize);
    }
    static constexpr int32_t kAxisDefaults[kDeviceCount] = {2, 3, 4, 5, -1, -1};
    for (int i = 0; i < kDeviceCount; ++i) io.S32(DeviceAxis[i], kAxisDefaults[i]);
    for (uint8_t& flags : DeviceAxisFlags) io.U8(flags, 0);
    io.Reserved(2);
    io.S32(TextureSetting, 0);
    io.S32(SimDisplayOptionC, 1);
    io.Text(CockpitName, kNameSize, "Default");
    io.S32(RenderSetting, 0);
    io.S32(ServerUploadSpeed, 0);
    io.S32(ServerDownloadSpeed, 0);
    io.S32(ClientUploadSpeed, 0);
    io.S32(ClientDownloadSpeed, 0);
    io.U8(HostWithPassword, 0);
    io.U8(CommsTab, 0);
    io.Bytes(CommsSpare, sizeof CommsSpare);
    io.U32(MapOptions.objectives, 0);
    io.U32(MapOptions.ground, 0);
    io.U32(MapOptions.taskForces, 0);
    io.U32(MapOptions.threats, 0);
    io.U32(MapOptions.flights, 0);
    io.U32(MapOptions.groundLevel, 0);
    io.U8(MapOptions.bullseye, 0);
    io.U8(MapOptions.labels, 0);
    io.U8(MapOptions.frontLine, 0);
    io.Reserved(1);
  }

  int32_t GeneralFlags = 0;
  int32_t TextureLevel = 0;
  float ViewDistance = 0.0f;
  int32_t TerrainLevelBias = 0;
  int32_t ObjectFlags = 0;
  float ObjectDetail = 0.0f;
  float ObjectScale = 0.0f;
  int32_t FeaturePercent = 0;
  int32_t FeatureDetail = 0;
  int32_t RecordingSizeMB = 0;
  float SfxLevel = 0.0f;
  float PlayerBubble = 0.0f;
  uint32_t SimFlags = 0;
  int32_t FlightModel = 0;
  int32_t WeaponEffects = 0;
  int32_t AvionicsLevel = 0;
  int32_t SimulationLevel = 0;
  int32_t LandingTaxiLevel = 0;
  int32_t PadlockLevel = 0;
  int32_t CockpitPanelLevel = 0;
  uint32_t DisplayFlags = 0;
  int32_t CampaignLevels[6] = {};
  int32_t CampaignValueA = 0;
  int32_t CampaignValueB = 0;
  int32_t GroupVolume[kVolumeCount] = {};
  float Realism = 0.0f;
  char KeyFile[kNameSize] = {};
  uint8_t JoystickId[kDeviceIdSize] = {};
  int32_t CampaignSimValue = 0;
  uint8_t CockpitOption = 0, RenderOption = 0, SetupOptionA = 0, SetupOptionB = 0, TextureOption = 0,
          WindowedOption = 0;
  int32_t MapValue = 0;
  uint8_t SimDisplayOptionA = 0, MessageOption = 0, SimDisplayOptionB = 0;
  int32_t UploadSpeed = 0;
  int32_t DownloadSpeed = 0;
  uint8_t AtoSort[28] = {};
  uint8_t DeviceIds[kDeviceCount][kDeviceIdSize] = {};
  int32_t DeviceAxis[kDeviceCount] = {};
  uint8_t DeviceAxisFlags[kDeviceCount] = {};
  int32_t TextureSetting = 0;
  int32_t SimDisplayOptionC = 0;
  char CockpitName[kNameSize] = {};
  int32_t RenderSetting = 0;
  int32_t ServerUploadSpeed = 0, ServerDownloadSpeed = 0;
  int32_t ClientUploadSpeed = 0, ClientDownloadSpeed = 0;
  uint8_t HostWithPassword = 0;
  uint8_t CommsTab = 0;
  uint8_t CommsSpare[2] = {};
  MapOptionBits MapOptions;
  // Set on the set-up screens and kept for the session only (not in the options file): how much of
  // his own airframe the player sees from the 2D cockpit (1 the airframe, 1.5 with its stores) and
  // the cue marks drawn on it (2 and 3 show them).
  float AirframeDetail = 2.0f;
  int32_t CueSetting = 0;

 private:
  void ApplyLoaded() const;
  void CheckLevels(const std::string& path);
};

extern PlayerOptionsClass gPlayerOptions;

// The realistic-avionics flag: set from the avionics level (3) whenever the options are loaded or
// saved, and flipped in flight by a key command. Safe to read from a crash handler.
bool IsRealisticAvionics();
void SetRealisticAvionics(bool on);

// What the options hand to the subsystems above this layer, registered by the program at
// start-up; a hook that is not set is skipped.
struct PlayerOptionsHooks {
  // The volumes to the sound system and the menus; the plain matrix routines to the renderer.
  void (*apply)(const PlayerOptionsClass& options) = nullptr;
  // The object texture bank's texture setting.
  void (*applyTextures)(const PlayerOptionsClass& options) = nullptr;
  // After a load: the bubble into the player's session, the air tasking order sort settings.
  void (*loaded)(const PlayerOptionsClass& options) = nullptr;
  // Before a save: the controller bindings of the input devices into the record.
  void (*takeControllerBindings)(PlayerOptionsClass& options) = nullptr;
  // After a save: the logbook keeps the pilot's name as its options name and is saved.
  void (*saved)(const char* pilot) = nullptr;
};
void SetPlayerOptionsHooks(const PlayerOptionsHooks& hooks);
PlayerOptionsHooks CurrentPlayerOptionsHooks();
