// The connection history file checked against an independent Python reader and writer of its
// byte table: files it writes read back in the list's order, files the list writes read by it with
// every unused byte zero; and the menus' start-up and clean-up reading and writing the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "ui/screens/comms/ConnectionHistoryScreens.h"
#include "ui/screens/data/ConnectionHistory.h"

namespace {

std::string Peer() { return std::string(SYSTEM_PYTHON) + " " + CALIX_TEST_SOURCE + "/data/com_history_peer.py"; }

void PeerWrites(const std::string& path, int count, const std::string& records) {
  testsupport::RunTool(Peer() + " write '" + path + "' " + std::to_string(count) + " '" + records + "'");
}

std::string PeerReads(const std::string& path) {
  std::string out = testsupport::RunTool(Peer() + " read '" + path + "'");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string Order(const ConnectionHistory& history) {
  std::string order;
  for (const auto* e = history.First(); e != nullptr; e = e->next.get()) order += e->record.description;
  return order;
}

ServerItemData Data(const char* description, const char* text, uint8_t flags, uint8_t age) {
  ServerItemData data;
  data.name = description;
  data.addressText = text;
  data.theater = "Korea";
  data.password = "pw";
  data.address = 0x0A000001;
  data.flags = flags;
  data.age = age;
  return data;
}

}  // namespace

TEST(ConnectionHistoryPeer, FilesThePeerWritesReadInTheListsOrder) {
  TempFolder folder;
  const std::string path = folder / "comHistory.dat";
  const struct {
    const char* what;
    int count;
    const char* records;
    const char* order;
  } rows[] = {
      {"flags 0, 1, 0", 3, R"([[1,"a","A","K","",0,0],[2,"b","B","K","",1,0],[3,"c","C","K","",0,0]])", "BAC"},
      {"flags 0, 0, 1", 3, R"([[1,"a","A","K","",0,0],[2,"b","B","K","",0,0],[3,"c","C","K","",1,0]])", "CBA"},
      {"a count larger than the records", 5, R"([[1,"a","A","K","",0,0],[2,"b","B","K","",0,0]])", "AB"},
      {"count 0", 0, "[]", ""},
  };
  for (const auto& row : rows) {
    PeerWrites(path, row.count, row.records);
    ConnectionHistory history;
    history.Read(path);
    EXPECT_EQ(Order(history), row.order) << row.what;
    EXPECT_FALSE(history.Dirty()) << row.what;
  }
}

TEST(ConnectionHistoryPeer, FilesTheListWritesAreReadByThePeer) {
  TempFolder folder;
  const std::string path = folder / "comHistory.dat";
  ConnectionHistory empty;
  empty.Clear();
  empty.Write(path);
  EXPECT_EQ(PeerReads(path), "[]") << "an empty, changed list writes the count 0 alone";

  ConnectionHistory history;
  history.Add(Data("Plain", "plain.example", 0, 7));
  history.Add(Data("Kept", "kept.example", 1, 7));
  history.Add(Data("Fresh", "fresh.example", 0, 0));
  history.Write(path);
  EXPECT_EQ(PeerReads(path),
            R"([[167772161, "kept.example", "Kept", "Korea", "pw", 1, 7], )"
            R"([167772161, "fresh.example", "Fresh", "Korea", "pw", 0, 0]])")
      << "the aged plain entry is dropped, the kept one stays ahead";

  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  PeerWrites(path, 1, R"([[1,"a","Marker","K","",0,0]])");
  ConnectionHistory read;
  read.Read(path);
  read.Write(path);
  EXPECT_EQ(PeerReads(path), R"([[1, "a", "Marker", "K", "", 0, 0]])") << "an unchanged list leaves the file alone";
}

// The menus read the history once at start-up and, at clean-up, write what changed and let the
// list go; a second clean-up has nothing left to write.
TEST(ConnectionHistoryPeer, TheMenusCleanUpWritesTheHistoryOnceAndFreesIt) {
  TempFolder folder;
  const ProgramFolders saved = gFolders;
  gFolders.data = folder.Path();
  ::mkdir((folder / "config").c_str(), 0700);
  const std::string path = folder / "config/comHistory.dat";
  PeerWrites(path, 1, R"([[1,"a","Old","K","",0,0]])");
  ReadConnectionHistory();
  ASSERT_NE(gConnectionHistory, nullptr);
  EXPECT_EQ(Order(*gConnectionHistory), "Old");
  gConnectionHistory->Add(Data("New", "new.example", 0, 0));
  WriteConnectionHistory();
  EXPECT_EQ(gConnectionHistory, nullptr);
  EXPECT_EQ(PeerReads(path), R"([[1, "a", "Old", "K", "", 0, 0], [167772161, "new.example", "New", "Korea", "pw", 0, 0]])");
  PeerWrites(path, 0, "[]");
  WriteConnectionHistory();
  EXPECT_EQ(PeerReads(path), "[]") << "nothing is written once the list is gone";
  gFolders = saved;
}

// The sample installation's history: three servers on a fresh start, the kept one first; the one
// not used for seven writes is gone at the first write, once the player has added a server.
TEST(ConnectionHistoryPeer, TheSampleHistoryShowsThreeServersAndDropsTheAgedOne) {
  ConnectionHistory history;
  history.Read(std::string(CALIX_SAMPLE_DATA) + "/config/comHistory.dat");
  EXPECT_EQ(Order(history), "Wing's own serverOld friend's serverViper-Joe's Server");
  TempFolder folder;
  const std::string path = folder / "comHistory.dat";
  history.Add(Data("Added", "added.example", 0, 0));
  history.Write(path);
  const std::string written = PeerReads(path);
  EXPECT_NE(written.find("Wing's own server"), std::string::npos);
  EXPECT_NE(written.find("Viper-Joe's Server"), std::string::npos);
  EXPECT_EQ(written.find("Old friend's server"), std::string::npos);
}
