/*
 * Writes and reads the bodies of two messages, radio chatter and voice data, each behind the head
 * that VortanMessage handles. Chatter has a variable length: trailing zero words are left out on
 * sending and restored as zeros on receipt. Encode and Decode must keep the same field order, and
 * both return the byte count, or 0 on failure.
 */
#include "vortlib/RadioChatterMsg.h"

#include "vortlib/GameMessageCatalogue.h"

RadioChatterMsg::RadioChatterMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VortanMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

RadioChatterMsg::RadioChatterMsg(VU_ID senderId, VU_ID targetId)
    : VortanMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Only zeros at the end are dropped: words starting 5, 0, 7 with zeros after them give 3, so the
// inner zero is still sent.
int RadioChatterMsg::WordsInUse() const {
  int used = kWords;
  while (used > 0 && words[used - 1] == 0) --used;
  return used;
}

// The 17 fixed bytes are the raw speaker id (8), time to live (4), audience (1), voice (1),
// message number (2) and word count (1).
int RadioChatterMsg::Size() const { return kHeadSize + 17 + 2 * WordsInUse(); }

int RadioChatterMsg::Encode(platform::ByteWriter& out) {
  if (VortanMessage::Encode(out) == 0) return 0;
  const int used = WordsInUse();
  WriteRawId(out, speakerId);
  out.U32(timeToLive);
  out.U8(audience);
  out.U8(voiceId);
  out.U16(messageNumber);
  out.U8(static_cast<uint8_t>(used));
  for (int i = 0; i < used; ++i) out.S16(words[i]);
  return out.Failed() ? 0 : Size();
}

int RadioChatterMsg::Decode(platform::ByteReader& in, int length) {
  if (VortanMessage::Decode(in, length) == 0) return 0;
  const VU_ID speaker = ReadRawId(in);
  const uint32_t ttl = in.U32();
  const uint8_t heard = in.U8();
  const uint8_t voice = in.U8();
  const uint16_t number = in.U16();
  const uint8_t used = in.U8();
  // Everything is checked before a field of this class is assigned, so a refused body leaves them
  // as they were. The bound on the count also keeps the loop below within the array.
  if (in.Failed() || used > kWords || number >= kMessageCount || in.Left() < 2u * used) return 0;
  speakerId = speaker;
  timeToLive = ttl;
  audience = heard;
  voiceId = voice;
  messageNumber = number;
  // Words past the count are cleared, so none survive from an earlier content.
  for (int i = 0; i < kWords; ++i) words[i] = i < used ? in.S16() : 0;
  return in.Failed() ? 0 : kHeadSize + 17 + 2 * used;
}

VoiceDataMsg::VoiceDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VortanMessage(kType, GameMessageFamily::voice, entityId, target, loopback) {}

VoiceDataMsg::VoiceDataMsg(VU_ID senderId, VU_ID targetId)
    : VortanMessage(kType, GameMessageFamily::voice, senderId, targetId) {}

int VoiceDataMsg::Encode(platform::ByteWriter& out) {
  if (VortanMessage::Encode(out) == 0) return 0;
  WriteRawId(out, field);
  return out.Failed() ? 0 : Size();
}

int VoiceDataMsg::Decode(platform::ByteReader& in, int length) {
  if (VortanMessage::Decode(in, length) == 0) return 0;
  const VU_ID value = ReadRawId(in);
  if (in.Failed()) return 0;
  field = value;
  return Size();
}
