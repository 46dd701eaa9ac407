#pragma once
// The 138 orders to the player's wingman, element and flight: 46 orders, each under the three
// prefixes Wingman (extent 0), Element (1) and Flight (2). On key down, with a player vehicle,
// each sends its one order to the AI (AiSendPlayerCommand); the two target orders send what the
// player designates (FindDesignatedTargetId), the others the null id.
#include <cstdint>
#include <string>
#include <vector>

struct WingmanKeyOrder {
  std::string name;   // the key command's name, "WingmanBreakRight"
  uint32_t order;     // the AI's command number
  int extent;         // 0 wingman, 1 element, 2 flight
  bool designates;    // sends the designated target
};

// Every command, root by root, in the order Wingman, Element, Flight.
std::vector<WingmanKeyOrder> WingmanKeyOrders();
void RegisterWingmanKeyCommands();
