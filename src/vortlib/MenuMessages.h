#pragma once
// Chat, logbooks, player status and the other messages of the menus.
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class SimDataToggleMsg : public UnbuiltGameMessage<51> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendChatMsg : public UnbuiltGameMessage<62> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class PlayerStatusMsg : public UnbuiltGameMessage<69> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class RequestObjectMsg : public UnbuiltGameMessage<73> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class RequestLogbookMsg : public UnbuiltGameMessage<75> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendLogbookMsg : public UnbuiltGameMessage<76> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendImageMsg : public UnbuiltGameMessage<77> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampEventDataMsg : public UnbuiltGameMessage<81> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UISendMsg : public UnbuiltGameMessage<83> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UIServerMsg : public UnbuiltGameMessage<90> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};
