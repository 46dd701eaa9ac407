// The comms screen's server and history rows: the columns a LAN server's announcement gives, the
// same server seen again, silent servers expiring, selection and activation by the mouse, and
// the history rows' columns.
#include "ui/screens/data/ServerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../TestFont.h"
#include "platform/Time.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "vortlib/entities/GameHooks.h"

namespace {

int gActivations = 0;
C_Base* gActivated = nullptr;
// Stands in for the screen's activation callback and records how often it ran and for which row.
// SetUp resets both values, since they are shared by the tests.
void Activate(int32_t, int16_t, C_Base* control) {
  ++gActivations;
  gActivated = control;
}

// Builds a window with one server list in it and registers that list, since AddLANServer and the
// sort callback take no list and work on the registered one.
class ServerListTest : public testing::Test {
 protected:
  void SetUp() override {
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    // The global points into this fixture, so TearDown clears it before the fonts are destroyed.
    gFontList = &fonts;
    window = std::make_unique<C_Window>();
    window->Setup(60200, 0, 800, 500);
    window->SetFlagBitOff(C_BIT_REMOVE);
    window->SetClientArea(0, 0, 760, 400, 0);
    list = new C_TreeList();
    list->Setup(kServerListID, C_TYPE_NORMAL);
    list->SetXYWH(0, 0, 760, 300);
    list->SetFont(1);
    // The columns' left edges in pixels. The first column is therefore 170 wide, the limit a long
    // name is cut to.
    const int32_t columns[6] = {0, 170, 380, 440, 540, 660};
    for (int c = 0; c < 6; ++c) list->SetUserNumber(c, columns[c]);
    window->AddControl(list);
    // Registered before the clearing call, which then acts on this list and not on one from an
    // earlier test.
    SetServerList(list);
    ClearServerList();
    gActivations = 0;
    gActivated = nullptr;
  }
  void TearDown() override {
    // The order matters: the rows are cleared while the list is still registered, then the
    // registration is dropped, and only then is the window cleaned up, so no global keeps pointing
    // at a list that is gone.
    ClearServerList();
    ForgetServerLists();
    window->Cleanup();
    gFontList = nullptr;
  }
  // The rows' order by the given mark of each row.
  std::string Order(char (*mark)(const C_ServerItem&)) const {
    std::string order;
    for (const C_ServerItem* row : Rows()) order += mark(*row);
    return order;
  }
  std::vector<C_ServerItem*> Rows() const {
    std::vector<C_ServerItem*> rows;
    for (C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
      // The tree holds general controls; the cast gives null for one that is not a server row.
      rows.push_back(dynamic_cast<C_ServerItem*>(item->control));
    }
    return rows;
  }

  C_FontList fonts;
  std::unique_ptr<C_Window> window;
  C_TreeList* list = nullptr;
};

}  // namespace

TEST_F(ServerListTest, AnAnnouncementShowsItsServerInSixColumns) {
  // Only the low byte of the type counts, so 2 + 256 is still a Tactical Engagement. A maximum of
  // 0 reads as Unlimited, and a lobby shows n/ a whatever its player count. The address is written
  // from its highest byte down: 0x0A000001 is 10.0.0.1.
  const struct {
    int type, players, maximum;
    uint32_t address;
    bool password;
    const char* columns[6];
  } cases[] = {
      {1, 3, 8, 0x0A000001, true, {"Viper", "Dogfight", " 3/ 8", "Korea", "10.0.0.1", "Password Protected"}},
      {4, 5, 0, 0xC0A80102, false, {"Viper", "Lobby", " n/ a", "Korea", "192.168.1.2", ""}},
      {3, 2, 0, 0x7F000002, false, {"Viper", "Campaign", " 2/ Unlimited", "Korea", "127.0.0.2", ""}},
      {2 + 256, 1, 4, 0x7F000003, false, {"Viper", "Tactical Engagement", " 1/ 4", "Korea", "127.0.0.3", ""}},
  };
  for (const auto& c : cases) {
    ClearServerList();
    AddLANServer("Viper", "Korea", c.type, c.players, c.maximum, c.address, c.password);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << c.type;
    for (int column = 0; column < 6; ++column) {
      EXPECT_STREQ(rows[0]->ColumnText(column), c.columns[column]) << "type " << c.type << " column " << column;
    }
    EXPECT_EQ(rows[0]->Address(), c.address);
    // Compared without a sign, because an ID this high is negative as an int32_t. History rows
    // start at 0xB0000000, which keeps the two kinds apart.
    EXPECT_GE(static_cast<uint32_t>(rows[0]->GetID()), 0xA0000000u);
  }
  ClearServerList();
  AddLANServer("Viper", "Korea", 5, 1, 1, 0x0A000001, false);
  AddLANServer("Viper", "Korea", 0, 1, 1, 0x0A000001, false);
  EXPECT_TRUE(Rows().empty()) << "types other than 1 to 4 are ignored";
}

TEST_F(ServerListTest, TheSameServerSeenAgainKeepsOneRow) {
  AddLANServer("Viper", "Korea", 1, 1, 8, 0x0A000001, false);
  C_ServerItem* first = Rows().at(0);
  // An old time is set by hand, so the renewal shows at once without waiting for the clock to move
  // on.
  first->SetLastSeen(1);
  AddLANServer("VIPER", "korea", 1, 1, 8, 0x0A000001, false);
  ASSERT_EQ(Rows().size(), 1u) << "name and theater compare without case";
  EXPECT_GT(first->LastSeen(), 1u) << "its time is renewed";
  // Same name, theater and address, so the row is updated in place instead of a second one being
  // added.
  AddLANServer("Viper", "Korea", 1, 4, 8, 0x0A000001, false);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_STREQ(Rows()[0]->ColumnText(2), " 4/ 8") << "a changed player count updates the row";
  AddLANServer("Viper", "Korea", 1, 4, 8, 0x0A000002, false);
  EXPECT_EQ(Rows().size(), 2u) << "another address is another server";
}

TEST_F(ServerListTest, AServerSilentForTwelveSecondsIsRemoved) {
  AddLANServer("Quiet", "Korea", 1, 1, 8, 0x0A000001, false);
  AddLANServer("Loud", "Korea", 1, 1, 8, 0x0A000002, false);
  // One reading of the clock serves for both rows and for the call, which makes the limit exact:
  // 12000 ms of silence stays, 12001 goes.
  const uint32_t now = platform::GetTickCount();
  Rows()[0]->SetLastSeen(now - 12000);
  Rows()[1]->SetLastSeen(now - 12001);
  // Which of the two comes first depends on the sorting, so the name of the row to be kept is
  // noted before the other is removed.
  const std::string kept = Rows()[0]->Name();
  ExpireServerItems(now);
  ASSERT_EQ(Rows().size(), 1u) << "12.0 s is not yet past; a moment more is";
  EXPECT_EQ(Rows()[0]->Name(), kept);
}

TEST_F(ServerListTest, AClickSelectsOneRowAndADoubleClickActivatesIt) {
  ServerItemData a, b;
  a.name = "A", a.theater = "Korea", a.gameType = "Dogfight", a.address = 1;
  b.name = "B", b.theater = "Korea", b.gameType = "Dogfight", b.address = 2;
  C_ServerItem* rowA = MakeServerItem(list, a, Activate);
  C_ServerItem* rowB = MakeServerItem(list, b, Activate);
  ASSERT_NE(rowA, nullptr);
  ASSERT_NE(rowB, nullptr);

  // No single click came before, so the double click has to select the row as well as activate it.
  rowB->Process(rowB->GetID(), C_TYPE_LMOUSEDBLCLK);
  EXPECT_EQ(gSelectedServerItem, rowB) << "a double click with nothing selected selects the row";
  EXPECT_EQ(gActivations, 1);
  EXPECT_EQ(gActivated, rowB);

  // Selecting a row also releases the one selected before, so state bit 1 is set on A and cleared
  // on B.
  rowA->Process(rowA->GetID(), C_TYPE_LMOUSEDOWN);
  EXPECT_EQ(gSelectedServerItem, rowA);
  EXPECT_EQ(rowA->GetState() & 1, 1);
  EXPECT_EQ(rowB->GetState() & 1, 0) << "only the second clicked row stays selected";

  // The selection is a global pointer to a row and must be cleared with it, or it would point at a
  // deleted control.
  list->DeleteItem(rowA->TreeItem());
  EXPECT_EQ(gSelectedServerItem, nullptr) << "deleting the selected row forgets it";
}

TEST_F(ServerListTest, SortButtonsOrderTheRows) {
  AddLANServer("Bravo", "Balkans", 1, 6, 8, 1, false);
  AddLANServer("Alpha", "Korea", 1, 2, 8, 2, false);
  AddLANServer("Charlie", "Aegean", 1, 4, 8, 3, false);
  const auto names = [&] {
    std::string order;
    for (const C_ServerItem* row : Rows()) order += row->Name().substr(0, 1);
    return order;
  };
  // The rows stand by theater, Aegean, Balkans, Korea, and not in the order they were added.
  EXPECT_EQ(names(), "CBA") << "by theater at first";
  ServerListSortCB(60227, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(names(), "ABC");
  ServerListSortCB(60229, C_TYPE_LMOUSEUP, nullptr);
  // Fewest players first: Alpha 2, Charlie 4, Bravo 6.
  EXPECT_EQ(names(), "ACB") << "by players";
}

TEST_F(ServerListTest, HistoryRowsShowFourColumnsAndKeptEntriesInTheirOwnColour) {
  ServerItemData data;
  data.id = 3;
  data.name = "Viper's Server";
  data.addressText = "host.example";
  data.theater = "Korea";
  // Marks the entry as a kept one, which gives the row the colour checked below.
  data.flags = 1;
  C_ServerItem* row = MakeHistoryItem(list, data, Activate, nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->ColumnText(0), "Viper's Server");
  EXPECT_STREQ(row->ColumnText(1), "host.example");
  EXPECT_STREQ(row->ColumnText(2), "Korea");
  EXPECT_STREQ(row->ColumnText(3), "No Password");
  EXPECT_EQ(row->GetColor(0), 0x007FFFu);
  data.password = "pw";
  // Only the case of the address text changes. The call finds the existing row by it and updates
  // that row, so the password column changes without a new row.
  data.addressText = "HOST.example";
  EXPECT_EQ(MakeHistoryItem(list, data, Activate, nullptr), row) << "the same address text is the same row";
  EXPECT_STREQ(row->ColumnText(3), "Password Protected");
  EXPECT_GE(static_cast<uint32_t>(row->GetID()), 0xB0000000u);
}

// The first column runs from 0 to 170. The text must fit into that width, and one more W must not,
// so the cut gives the longest text that fits.
TEST_F(ServerListTest, ALongNameIsCutToItsColumn) {
  const std::string name(60, 'W');
  AddLANServer(name.c_str(), "Korea", 1, 1, 8, 1, false);
  const C_ServerItem* row = Rows().at(0);
  const std::string shown = row->ColumnText(0);
  EXPECT_LT(shown.size(), 39u);
  EXPECT_LE(fonts.StrWidth(1, shown.c_str()), 170);
  EXPECT_GT(fonts.StrWidth(1, (shown + "W").c_str()), 170) << "as many characters as fit";
}

TEST_F(ServerListTest, TheGameLayersAnnouncementReachesTheList) {
  LobbyServerEntry entry;
  entry.address = 0x7F000002;
  entry.name = "Host";
  entry.theater = "Korea";
  entry.gameType = 4;
  entry.players = 2;
  // The overload for the game layer's entry takes the same path into the list as the call with
  // separate values, and type 4 shows as Lobby.
  AddLANServer(entry);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_STREQ(Rows()[0]->ColumnText(1), "Lobby");
}

// Five rows of each list with ties in every column, the sort buttons pressed in turn; the orders
// follow the lists' rules: the server list keeps a row after an equal one only by name and type,
// the history list keeps equal rows in place under every button, so a second press changes nothing.
TEST_F(ServerListTest, SortButtonsOnRowsWithTies) {
  const struct {
    const char* name;
    int type, players;
    const char* theater;
  } servers[] = {{"Bravo", 1, 4, "Korea"}, {"Alpha", 3, 2, "Balkans"}, {"Bravo", 3, 4, "Aegean"},
                 {"Charlie", 1, 2, "Korea"}, {"Alpha", 1, 6, "Korea"}};
  for (uint32_t i = 0; i < 5; ++i) {
    AddLANServer(servers[i].name, servers[i].theater, servers[i].type, servers[i].players, 8, i + 1, false);
  }
  // The addresses are 1 to 5 in the order of adding, so the address serves as a one-digit mark of
  // each row.
  const auto byAddress = [](const C_ServerItem& row) { return static_cast<char>('0' + row.Address()); };
  EXPECT_EQ(Order(byAddress), "32415") << "by theater as the list is set up";
  // By name, 32415 becomes 25314: the Alphas 2 and 5 and the Bravos 3 and 1 keep their order. By
  // players, each row goes in front of its equals, so a second press turns the ties round: 42135
  // has 4 before 2 and 1 before 3, and 24315 has both pairs reversed.
  const struct {
    int32_t button;
    const char* order;
  } serverPresses[] = {{60227, "25314"}, {60228, "23514"}, {60229, "42135"}, {60229, "24315"}, {60230, "32514"}};
  for (const auto& press : serverPresses) {
    ServerListSortCB(press.button, C_TYPE_LMOUSEUP, nullptr);
    EXPECT_EQ(Order(byAddress), press.order) << "server list button " << press.button;
  }

  C_TreeList* history = new C_TreeList();
  history->Setup(kHistoryListID, C_TYPE_NORMAL);
  history->SetXYWH(0, 0, 760, 300);
  history->SetFont(1);
  const int32_t columns[4] = {0, 200, 400, 560};
  for (int c = 0; c < 4; ++c) history->SetUserNumber(c, columns[c]);
  window->AddControl(history);
  SetHistoryList(history);
  const struct {
    const char *description, *addressText, *theater, *password;
  } entries[] = {{"Home", "h1.example", "Korea", ""}, {"Alpha", "h2.example", "Balkans", "pw"},
                 {"Home", "h3.example", "Korea", ""}, {"Bravo", "h0.example", "Korea", "pw"},
                 {"Alpha", "h4.example", "Aegean", ""}};
  for (uint32_t i = 0; i < 5; ++i) {
    ServerItemData data;
    data.id = i + 1;
    data.name = entries[i].description;
    data.addressText = entries[i].addressText;
    data.theater = entries[i].theater;
    data.password = entries[i].password;
    ASSERT_NE(MakeHistoryItem(history, data, Activate, nullptr), nullptr);
  }
  // The history rows are told apart by the ID given to their data, 1 to 5.
  const auto historyOrder = [&] {
    std::string order;
    for (C_TreeList::Item* item = history->GetRoot(); item != nullptr; item = item->next) {
      order += static_cast<char>('0' + dynamic_cast<C_ServerItem*>(item->control)->HistoryId());
    }
    return order;
  };
  EXPECT_EQ(historyOrder(), "12345");
  // By description, 12345 becomes 25413: both Alphas, Bravo, then both Homes, with ties as they
  // stood. Button 60231 puts the rows without a password first, so 41235 becomes 13542, and
  // pressing it again finds nothing to move.
  const struct {
    int32_t button;
    const char* order;
  } historyPresses[] = {{60216, "25413"}, {60218, "41235"}, {60231, "13542"}, {60231, "13542"},
                        {60219, "13542"}, {60219, "13542"}};
  for (const auto& press : historyPresses) {
    HistoryListSortCB(press.button, C_TYPE_LMOUSEUP, nullptr);
    EXPECT_EQ(historyOrder(), press.order) << "history list button " << press.button;
  }
  // TearDown clears only the server list, so the history rows are removed here while their list
  // still exists.
  ClearHistoryList();
}

TEST_F(ServerListTest, ARowIsSelectedBeforeItsCallbackHearsTheRelease) {
  ServerItemData data;
  data.name = "A", data.theater = "Korea", data.gameType = "Dogfight", data.address = 1;
  C_ServerItem* row = MakeServerItem(list, data, Activate);
  ASSERT_NE(row, nullptr);
  static int16_t stateSeen = -1;
  // Replaces Activate on this row and notes the row's state at the moment of the release, which
  // shows whether the selection was made before the callback ran.
  row->SetCallback([](int32_t, int16_t event, C_Base* control) {
    if (event == C_TYPE_LMOUSEUP) stateSeen = dynamic_cast<C_ServerItem*>(control)->GetState();
  });
  row->Process(row->GetID(), C_TYPE_LMOUSEUP);
  EXPECT_EQ(stateSeen & 1, 1);
}

// A row whose columns are made again (on creation and when its server's details change) stays
// ready, so the list draws it, each column's text from the list's column position.
TEST_F(ServerListTest, RowsStayReadyToDrawWhenTheirColumnsAreMadeAgain) {
  AddLANServer("Alpha", "Korea", 1, 2, 8, 1, false);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->GetReady(), 1);
  // The changed player count makes the existing row build its columns anew, the second way to
  // reach that code after creation.
  AddLANServer("Alpha", "Korea", 1, 3, 8, 1, false);
  EXPECT_STREQ(Rows()[0]->ColumnText(2), " 3/ 8");
  EXPECT_EQ(Rows()[0]->GetReady(), 1);
  const int32_t columns[6] = {0, 170, 380, 440, 540, 660};
  // Covers the five columns that have text; the sixth is empty for a server without a password.
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Rows()[0]->GetOutput(c)->GetRealX(), columns[c]) << "column " << c;
  // A history row is put into the same list, since only its being ready after creation matters
  // here.
  ServerItemData data;
  data.name = "Home";
  data.addressText = "home.example";
  C_ServerItem* row = MakeHistoryItem(list, data, Activate, nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetReady(), 1);
}
