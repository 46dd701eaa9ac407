#pragma once
// VU_ID: the network-wide identity of every distributed entity and session, two unsigned 32-bit
// halves: `num`, the entity number (unique within its creator), and `creator`, the id of the
// creating session. In memory `num` comes first.
//
// Written forms: the entity records (the 90-byte entity record, target and group headers) and the
// message head write `creator` first; id lists inside session, group and game records and ids
// inside message bodies are "raw", `num` first (see VuByteCursor.h for both).
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

using VU_KEY = uint32_t;

struct alignas(8) VU_ID {  // 8-byte aligned: std::atomic<VU_ID> is then lock-free without libatomic
  uint32_t num = 0;
  uint32_t creator = 0;

  constexpr VU_ID() = default;
  constexpr VU_ID(uint32_t number, uint32_t creatorSession) : num(number), creator(creatorSession) {}

  constexpr bool operator==(const VU_ID&) const = default;
  // Ids order by creator, then by number.
  constexpr std::strong_ordering operator<=>(const VU_ID& other) const {
    if (auto byCreator = creator <=> other.creator; byCreator != 0) return byCreator;
    return num <=> other.num;
  }

  // The 32-bit key of the hash tables and of the id-ordered filters: the low halves of creator
  // and number, creator above. Also the one-value form of an id in the drivers' debug texts.
  constexpr VU_KEY Key() const { return ((creator & 0xFFFFu) << 16) | (num & 0xFFFFu); }
};

// The null id: no entity. It is never written as an entity's own id.
inline constexpr VU_ID vuNullId{0, 0};

// Entity numbers of the library's well-known entities.
inline constexpr uint32_t VU_GLOBAL_GROUP_ENTITY_ID = 1;
inline constexpr uint32_t VU_PLAYER_POOL_GROUP_ID = 2;
inline constexpr uint32_t VU_SESSION_ENTITY_ID = 3;
// The first number the general counter hands out (numbers below belong to the campaign's ranges).
inline constexpr uint32_t VU_FIRST_ENTITY_ID = 65007;

// The group of every session and the player pool carry the same ids on every machine.
inline constexpr VU_ID vuGlobalGroupId{VU_GLOBAL_GROUP_ENTITY_ID, 0};
inline constexpr VU_ID vuPlayerPoolId{VU_PLAYER_POOL_GROUP_ID, 0};
// A session's id: number 3, created by the session's own address.
constexpr VU_ID VuSessionId(uint32_t sessionAddress) { return VU_ID{VU_SESSION_ENTITY_ID, sessionAddress}; }

template <>
struct std::hash<VU_ID> {
  size_t operator()(const VU_ID& id) const noexcept {
    const uint64_t both = (static_cast<uint64_t>(id.creator) << 32) | id.num;
    return std::hash<uint64_t>{}(both * 0x9E3779B97F4A7C15ull);
  }
};
