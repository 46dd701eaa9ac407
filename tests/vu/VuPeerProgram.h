#pragma once
// The main of a peer program of the two-process tests (VuTestPeer.cpp and the game layer's
// peers), run as NAME LOCAL_ADDRESS PEER_ADDRESS: it starts its node on the local address with
// channels to the peer's, reports "ready SESSION_ID", joins the first game another machine offers
// ("joined GAME_ID"), then runs a pass every 5 ms and hands each command line to the peer, until
// "quit", the end of the input or five minutes (a loaded machine's tests wait long; the test ends
// a peer it is done with in any case); then the peer lets go of what it holds, the node
// stops and "bye" is reported.
//
// Node: bool Start(self, peer), void Pass(), void Stop(), VuGameEntity* FindRemoteGame().
// Peer: constructed from the node; bool Handle(line) (false ends the program), void AfterPass()
// (the peer's reports of the pass), void Release().
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "PeerCommands.h"
#include "VuLoopbackNode.h"
#include "platform/net/Socket.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

template <class Node, class Peer>
int RunPeerProgram(int argc, char** argv, const char* name) {
  constexpr auto kLifetime = std::chrono::seconds(300);
  constexpr auto kPassInterval = std::chrono::milliseconds(5);
  uint32_t local = 0;
  uint32_t other = 0;
  if (argc != 3 || !platform::net::ParseAddress(argv[1], &local) || !platform::net::ParseAddress(argv[2], &other)) {
    std::fprintf(stderr, "usage: %s LOCAL_ADDRESS PEER_ADDRESS\n", name);
    return 2;
  }
  Node node;
  if (!node.Start(local, other)) return 1;
  Report("ready " + vuloop::IdText(vuLocalSession));

  CommandReader commands;
  Peer peer(node);
  bool joined = false;
  const auto deadline = std::chrono::steady_clock::now() + kLifetime;
  bool running = true;
  while (running && std::chrono::steady_clock::now() < deadline) {
    node.Pass();
    if (VuGameEntity* game = joined ? nullptr : node.FindRemoteGame()) {
      VuLocalJoinGame(game);
      joined = vuLocalSessionEntity->Game() == game;
      if (joined) Report("joined " + vuloop::IdText(game->Id()));
    }
    peer.AfterPass();
    std::string line;
    while (running && commands.Take(&line)) running = peer.Handle(line);
    std::this_thread::sleep_for(kPassInterval);
  }
  peer.Release();
  node.Stop();
  Report("bye");
  return 0;
}
