#pragma once
// What the effects answer for the layers below: the sim's and the game messages' effect requests,
// a trail handed over to fade, the features' effects and the campaign's deferred shell messages.
// The program adds them after the driver's own answers (the shell's registrars).
struct DisplayMessageHooks;
struct SimFeatureHooks;
struct SimHooks;
struct SimSfxRequest;

void AddSfxSimHooks(SimHooks& hooks);
void AddSfxFeatureHooks(SimFeatureHooks& hooks);
void AddSfxDisplayMessageHooks(DisplayMessageHooks& hooks);

// Builds the effect of a request in its form and queues it; a type outside 0..123 is refused
// and logged (with the sending session when it came from a message).
void QueueSfxRequest(const SimSfxRequest& request);
