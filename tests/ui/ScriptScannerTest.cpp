// The menu scripts' tokens and parameters: comments and quotes, separators, numbers, names by
// script kind, the twelve value slots and their clearing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ui/parser/ScriptScanner.h"
#include "ui/resources/C_Hash.h"

namespace {

using Unknown = ScriptScanner::UnknownName;

// One keyword copied out of the scanner. count can be larger than values.size(): thirteen
// parameters give a count of 13 with twelve values.
struct Keyword {
  std::string token;
  std::vector<int32_t> values;  // the stored ones, at most 12
  int count = 0;                // as given
  std::string text;
  // A null Text() is stored as an empty string, so only this flag tells a keyword without a text
  // from one whose text is empty.
  bool hasText = false;
};

// Every keyword of the script with what follows it.
std::vector<Keyword> Scan(const std::string& script, C_Hash* ids, Unknown unknown = Unknown::minusOne) {
  ScriptScanner scanner;
  // The vector holds just the script's characters with no terminating zero, so the scanner has to
  // find the end from the size.
  scanner.Load(std::vector<char>(script.begin(), script.end()), "test.scf");
  std::vector<Keyword> keywords;
  while (scanner.NextToken()) {
    scanner.ReadParameters(ids, unknown);
    Keyword keyword{scanner.Token(), {}, scanner.Count(), scanner.Text() != nullptr ? scanner.Text() : "",
                    scanner.Text() != nullptr};
    // Count() includes parameters beyond the last slot, so the bound keeps the loop from reading
    // past Values().
    for (int i = 0; i < std::min<int>(scanner.Count(), ScriptScanner::kMaxValues); ++i) {
      keyword.values.push_back(scanner.Values()[i]);
    }
    keywords.push_back(keyword);
    // Clearing comes after the copy above, since the scanner's slots are used again for the next
    // keyword.
    scanner.ClearParameters();
  }
  return keywords;
}

// The table gives NID the value -2, distinct from the -1 that an unknown name reads as, so the
// tests can tell a found name from a missing one.
class Scanner : public testing::Test {
 protected:
  void SetUp() override {
    ids.Setup(64);
    ids.AddTextWithID(-2, "NID");
    ids.AddTextWithID(5000, "MAIN_SCREEN");
  }
  C_Hash ids;
};

}  // namespace

TEST_F(Scanner, TokensAndValues) {
  struct Case {
    const char* script;
    std::vector<std::string> tokens;
    std::vector<int32_t> firstValues;
  };
  // Only the first keyword's values are listed. A number stops at the first character that does
  // not fit, so 0x10 reads as 0 and 12abc as 12; an empty place between commas adds no value, so
  // "2,,3" gives 2 and 3. A lone carriage return ends a comment, and a bracket that is never
  // closed makes no token.
  const Case cases[] = {
      {"[button] 1", {"[button]"}, {1}},
      {"\"a [B] c\" [C] 5", {"[C]"}, {5}},
      {"# [B] is a comment\n[C] 5", {"[C]"}, {5}},
      {"#\r[C] 6 # [D] too\r\n[E]", {"[C]", "[E]"}, {6}},
      {"[A] 1,2", {"[A]"}, {1, 2}},
      {"[A]\t1 ,\r\n 2,,3", {"[A]"}, {1, 2, 3}},
      {"[A] 0x10 -5 12abc 007", {"[A]"}, {0, -5, 12, 7}},
      {"[A] NID MAIN_SCREEN NOT_THERE", {"[A]"}, {-2, 5000, -1}},
      {"[A]5[B]6", {"[A]", "[B]"}, {5}},
      {"[A] 1#2\n3", {"[A]"}, {1}},
      {"[A] 1 [B", {"[A]"}, {1}},
      {"", {}, {}},
      {"no tokens at all", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<Keyword> keywords = Scan(c.script, &ids);
    std::vector<std::string> tokens;
    for (const Keyword& k : keywords) tokens.push_back(k.token);
    EXPECT_EQ(tokens, c.tokens);
    // The scripts without a token yield no keywords, so there is no element 0 to look at.
    if (!keywords.empty()) {
      EXPECT_EQ(keywords[0].values, c.firstValues);
    }
  }
}

TEST_F(Scanner, QuotedTexts) {
  std::vector<Keyword> k = Scan("[A] 1 \"text [with] # and, commas\" 3", &ids);
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].text, "text [with] # and, commas");
  // The quoted text takes no value slot: the 3 after it lands directly behind the 1.
  EXPECT_EQ(k[0].values, (std::vector<int32_t>{1, 3}));
  k = Scan("[A] \"first\" \"second\"", &ids);
  EXPECT_EQ(k[0].text, "second") << "a later text replaces the earlier";
  k = Scan("[A] 4 \"never closed [B] 5", &ids);
  ASSERT_EQ(k.size(), 1u) << "the open quote runs to the end";
  EXPECT_EQ(k[0].text, "never closed [B] 5");
  k = Scan("[A] 1 [B] 2", &ids);
  EXPECT_FALSE(k[0].hasText);
}

TEST_F(Scanner, TheThirteenthValueIsDroppedAndEverySlotIsClearedAfterAKeyword) {
  ScriptScanner scanner;
  const std::string script = "[A] 1 2 3 4 5 6 7 8 9 10 11 12 13 [B] 42";
  scanner.Load(std::vector<char>(script.begin(), script.end()), "s");
  ASSERT_TRUE(scanner.NextToken());
  scanner.ReadParameters(&ids, Unknown::minusOne);
  // The dropped parameter is still counted, while the last slot, index 11, keeps the twelfth
  // value.
  EXPECT_EQ(scanner.Count(), 13);
  EXPECT_EQ(scanner.Values()[11], 12);
  scanner.ClearParameters();
  ASSERT_TRUE(scanner.NextToken());
  scanner.ReadParameters(&ids, Unknown::minusOne);
  ASSERT_EQ(scanner.Count(), 1);
  EXPECT_EQ(scanner.Values()[0], 42);
  // The second keyword fills only slot 1, so without the clearing the values 2 to 12 of the first
  // keyword would still show here.
  for (int i = 1; i < ScriptScanner::kMaxValues; ++i) EXPECT_EQ(scanner.Values()[i], 0) << "slot " << i + 1;
}

TEST_F(Scanner, NumbersPast32BitsSaturateWithALogLine) {
  const LogCapture log("gui");
  const std::vector<Keyword> k = Scan("[A] 2147483647 2147483648 99999999999999999999 -2147483648 -99999999999", &ids);
  EXPECT_EQ(k[0].values, (std::vector<int32_t>{INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN}));
  // The two limits themselves fit and log nothing; the three lines come from 2147483648, the
  // twenty-digit number and -99999999999.
  EXPECT_EQ(log.Count("test.scf: the number"), 3) << log.Text();
}

TEST_F(Scanner, ANameTheTableLacksReadsByScriptKind) {
  // The order of these scans matters because they share one table: minusOne must leave FRESH out
  // of it, newID then adds it, and the last scan finds the ID just made.
  EXPECT_EQ(Scan("[A] FRESH", &ids, Unknown::minusOne)[0].values, std::vector<int32_t>{-1});
  EXPECT_EQ(ids.FindText("FRESH"), -1);
  const int32_t made = Scan("[A] FRESH", &ids, Unknown::newID)[0].values[0];
  EXPECT_GE(made, 0);
  EXPECT_EQ(ids.FindText("FRESH"), made);
  EXPECT_EQ(Scan("[A] FRESH", &ids, Unknown::minusOne)[0].values[0], made) << "now it is known";

  ScriptScanner scanner;
  const std::string script = "[A] MAIN_SCREEN LATER OTHER";
  scanner.Load(std::vector<char>(script.begin(), script.end()), "s");
  ASSERT_TRUE(scanner.NextToken());
  scanner.ReadParameters(&ids, Unknown::noID);
  // Under noID the missing name reads as -2, the same value the table holds for NID. MAIN_SCREEN
  // is known, so it is not the name reported below.
  EXPECT_EQ(scanner.Values()[1], -2);
  EXPECT_EQ(scanner.UnknownNameSeen(), "LATER") << "the first name the table lacked";
}

TEST_F(Scanner, LineValuesOfGroupLists) {
  ScriptScanner scanner;
  const std::string script = "1 10 # a comment 99\r\n\n  2, MAIN_SCREEN NOT_THERE\n# 7 7\n3";
  scanner.Load(std::vector<char>(script.begin(), script.end()), "g");
  std::vector<std::vector<int32_t>> lines;
  while (!scanner.AtEnd()) {
    scanner.ReadLineValues(&ids);
    // This copies Count() values without a bound, so a line in this script must not hold more than
    // kMaxValues of them.
    std::vector<int32_t> line(scanner.Values(), scanner.Values() + scanner.Count());
    // Blank lines and lines with only a comment give no values and are left out, so five lines of
    // script make three entries.
    if (!line.empty()) lines.push_back(line);
    scanner.ClearParameters();
  }
  // The last line has no line break after it and must still be read before AtEnd() stops the loop.
  EXPECT_EQ(lines, (std::vector<std::vector<int32_t>>{{1, 10}, {2, 5000, -1}, {3}}));
}
