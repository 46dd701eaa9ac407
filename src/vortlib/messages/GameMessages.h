#pragma once
// The game's messages (types 22 to 95), one library per concern, each on the ones below it. It
// declares nothing itself: include the header of the part.
//
//   base (calix_vortlib_messages_base)
//     VortanMessage.h        the base of every game message: the family mask that says which
//                            threads want it, the body described once as a field list.
//     GameMessageCatalogue.h the catalogue of the types: class, family, title, counter, sizes.
//     VortanSendMessage.h    the one send path: it takes the message over, checks radio chatter's
//                            range and side, counts the statistics and posts it to the entity
//                            library's queues (it never waits).
//     VortanMessageFilter.h  what each thread's queue lets through, by type and family.
//     MessageChecks.h        who may send a message, and the one way a message is turned away.
//     MessageTargets.h, GameEntityLookup.h, MessageLog.h, RadioMessages.h, RadioCalls.h,
//     RadioHooks.h, MissionRequest.h, Loadout.h, JoinDataBits.h, CatalogueMessage.h
//                            the targets, the entity a message names, the message log, the radio
//                            chatter and its builders, and the records several messages carry.
//   game (calix_vortlib_messages_game)
//     the bodies by family (campaign, tasking, combat and the missile endgame, dirty data,
//     environment and weather, menus and slots, the sim-campaign messages) and the hooks
//     (MessageHooks.h, CampaignMessageHooks.h) through which they reach the layers above.
//   controllers (calix_vortlib_messages_controllers)
//     the radio traffic of the tower, AWACS, FAC, tankers and wingmen (ControllerHooks.h).
//
// Cost and threads: a message's encoding and decoding walk its field list once (a few bytes each,
// no allocation but its own buffer). A received message is processed by the threads whose queue
// filters its family lets through (sim, campaign, menus, voice); a message that fails its checks
// is turned away the one way MessageChecks.h gives and changes nothing.
