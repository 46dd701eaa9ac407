#pragma once
// The catalogue of the game's message types (22 to 95): for each its class, family, display
// title, the name of its processed-message counter, the size of its class fields and how the
// program sends it. Types 85, 86 and 89 do not exist; nothing above 95 does.
//
// Class fields follow the 12-byte head (the entity id and the family) except for types 24 and 42,
// which write them first and the head after. A type with a variable part carries its length in
// a field of its own fixed part:
//
//   class bytes = fixed + multiplier x length (+ secondMultiplier x second length, type 50)
//
// which is how a message whose body is not built yet is still decoded by its size: the length
// field is read at its offset, every length checked against the bytes received.
#include <atomic>
#include <cstdint>

// The families a message belongs to; a thread's filter selects by them.
namespace GameMessageFamily {
enum : uint32_t { sim = 1, campaign = 2, menus = 4, voice = 8 };
}

// How the program sends a type.
enum class GameMessageSending { reliable, unreliable, callersChoice, localOnly, never };

// A length field inside the fixed class bytes (offsets from the start of the class fields).
struct GameMessageLengthField {
  uint8_t offset = 0;
  uint8_t width = 0;  // 1, 2 or 4; 0: no variable part
  bool isSigned = false;
  uint8_t multiplier = 1;
};

struct GameMessageInfo {
  uint8_t type;
  const char* className;
  uint32_t family;
  const char* title;    // "" for the types that have none
  const char* counter;  // "" for the types that count nothing
  uint16_t fixedBytes;  // class bytes without the variable part
  GameMessageLengthField length;
  GameMessageLengthField secondLength;
  bool headLast;
  GameMessageSending sending;
};

inline constexpr uint8_t kFirstGameMessage = 22;
inline constexpr uint8_t kLastGameMessage = 95;
inline constexpr int kGameMessageHeadSize = 12;  // the entity id and the family

// The catalogue's row of a type, or null for a type that does not exist.
const GameMessageInfo* GameMessageInfoOf(uint8_t type);
// The rows, in type order.
const GameMessageInfo* GameMessageCatalogue(int* count);

// The processed-message counters, one per type (the sim's statistics display shows them by
// name). Process counts a message with CountProcessedMessage.
void CountProcessedMessage(uint8_t type);
uint32_t ProcessedMessageCount(uint8_t type);
