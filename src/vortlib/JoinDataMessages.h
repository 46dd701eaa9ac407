#pragma once
// The campaign data a joining machine asks for and the blocks the host answers with (campaign
// family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class SendCampaignMsg : public UnbuiltGameMessage<30> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendPersistantListMsg : public UnbuiltGameMessage<58> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendObjDataMsg : public UnbuiltGameMessage<59> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendUnitDataMsg : public UnbuiltGameMessage<60> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class RequestCampaignDataMsg : public UnbuiltGameMessage<61> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampDataMsg : public UnbuiltGameMessage<66> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendVCMsg : public UnbuiltGameMessage<82> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendVoicesMsg : public UnbuiltGameMessage<93> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};
