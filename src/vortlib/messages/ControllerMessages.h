#pragma once
// The controllers' messages (sim family): air traffic control requests and the tower's commands,
// requests to the AWACS controller, the forward air controller's requests and answers, and
// requests to a tanker and its answers.
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"

class ATCMsg : public UnbuiltGameMessage<46> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class ATCCmd : public UnbuiltGameMessage<71> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class AWACSMsg : public UnbuiltGameMessage<44> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class FACMsg : public UnbuiltGameMessage<45> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class TankerMsg : public UnbuiltGameMessage<63> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};
