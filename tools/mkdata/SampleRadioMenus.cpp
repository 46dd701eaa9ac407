/*
 * Supplies the radio menu definition as one fixed text and writes it into the installation's
 * cockpit art folder. The text starts with general settings, namely screen sizes and colours, and
 * then nests by order alone: a #MENU line is followed by its pages and a #PAGE line by its items,
 * with no closing lines. One function returns the text and the other passes it on to the
 * installation, so the table has a single source. Neither keeps any state, and the text does not
 * depend on the installation it is written to.
 */
#include "SampleRadioMenus.h"

#include "Installation.h"

// The counts in the text are kept by hand and must follow its lines. The first number of
// #MENUMANAGER is 7, for the seven #MENU blocks; the number after a menu's two names is its pages,
// and the first number of a #PAGE line is its items. The Tower menu shows it: "2" for Approach and
// Ground, which in turn have "5" and "2" for their five and two items. Adding an item means
// raising its page's count, and adding a page means raising its menu's count, or the header no
// longer matches what follows it.
std::string SampleRadioMenuText() {
  // Everything between the MENU delimiters is data, so a C++ comment put inside would end up in
  // the file. The wingman, element and flight menus hold the same eight pages and differ only in
  // the second name and title, so a change to one usually belongs in all three. The number before
  // a label identifies the item within its message and is not its position: Spread is 0 but stands
  // fifth, Rejoin is 23 on two pages, and 0 is Request landing in the Tower menu. Renumbering by
  // position would therefore change what an item sends.
  return R"MENU(// The radio menus of the sample installation: only lines starting with # are read.
#MENUMANAGER 7 40 2
#RESOLUTION 800 600 60 10 330 300
#RESOLUTION 1024 768 80 12 420 384
#BACKGROUND_COLOR 0x99505050
#BORDER_COLOR black
#ACTIVE_COLOR bright_green
#INACTIVE_COLOR FF999999
#STATUS_LINE_BACKGROUND 0x99505050
#STATUS_LINE_TEXT 0xFFE0E0E0
#CHATBOX_BACKGROUND 0x99505050
#CHATBOX_OUTLINE black
#CHATBOX_CURSOR 0xFFFEFEFE
#CHATBOX_TEXT 0xFFE0E0E0
#SCORES_BACKGROUND 0x99505050
#SCORES_BORDER black
#SCORES_TITLE 0xFFFEFEFE
#SCORES_TEXT 0xFFFEFEFE
#MENU WingmanMsg AiWingman 8 0 yellow Wingman
#PAGE 10 0 white Formation
#ITEM 3 0 light_grey 0.12 1 Wedge
#ITEM 3 0 light_grey 0.12 2 Trail
#ITEM 3 0 light_grey 0.12 3 Ladder
#ITEM 3 0 light_grey 0.12 4 Stack
#ITEM 3 0 light_grey 0.12 0 Spread
#ITEM 3 0 light_grey 0.12 5 Res Cell
#ITEM 3 0 light_grey 0.12 6 Box
#ITEM 3 0 light_grey 0.12 7 Arrowhead
#ITEM 3 0 light_grey 0.12 8 Fluid Four
#ITEM 3 0 light_grey 0.12 59 Vic
#PAGE 9 0 white Formation 2
#ITEM 3 0 light_grey 0.12 60 Finger Four
#ITEM 3 0 light_grey 0.12 61 Echelon
#ITEM 3 0 light_grey 0.12 62 Form 1
#ITEM 3 0 light_grey 0.12 63 Form 2
#ITEM 3 0 light_grey 0.12 64 Form 3
#ITEM 3 0 light_grey 0.12 65 Form 4
#ITEM 3 0 light_grey 0.12 27 Kickout
#ITEM 3 0 light_grey 0.12 28 Close up
#ITEM 3 0 light_grey 0.12 29 Toggle side
#PAGE 8 0 white Tactics
#ITEM 3 0 light_grey 0.12 16 Break left
#ITEM 3 0 light_grey 0.12 15 Break right
#ITEM 3 0 light_grey 0.12 17 Clear my six
#ITEM 3 0 light_grey 0.12 18 Check six
#ITEM 4 0 light_grey 0.12 19 Pince
#ITEM 4 0 light_grey 0.12 20 Posthole
#ITEM 4 0 light_grey 0.12 21 Chainsaw
#ITEM 3 0 light_grey 0.12 22 Flex
#PAGE 8 0 white Attack
#ITEM 2 0 light_grey 0.12 9 Attack my target
#ITEM 2 0 light_grey 0.12 10 Attack my group
#ITEM 3 0 light_grey 0.12 11 Shooter mode
#ITEM 3 0 light_grey 0.12 12 Cover mode
#ITEM 3 0 light_grey 0.12 13 Weapons hold
#ITEM 3 0 light_grey 0.12 14 Weapons free
#ITEM 3 0 light_grey 0.12 25 Search ground
#ITEM 3 0 light_grey 0.12 26 Search air
#PAGE 6 0 white Rejoin
#ITEM 3 0 light_grey 0.12 23 Rejoin
#ITEM 3 0 light_grey 0.12 24 Resume normal
#ITEM 3 0 light_grey 0.12 30 Go higher
#ITEM 3 0 light_grey 0.12 31 Go lower
#ITEM 3 0 light_grey 0.12 58 Drop stores
#ITEM 3 0 light_grey 0.12 37 Return to base
#PAGE 5 0 white Reports
#ITEM 3 0 light_grey 0.12 32 Give BRA
#ITEM 3 0 light_grey 0.12 33 Give status
#ITEM 3 0 light_grey 0.12 34 Damage report
#ITEM 3 0 light_grey 0.12 35 Fuel state
#ITEM 3 0 light_grey 0.12 36 Weapons check
#PAGE 2 0 white Command
#ITEM 8 0 light_grey 0.12 39 Promote element lead
#ITEM 3 0 light_grey 0.12 23 Rejoin
#PAGE 12 0 white OCA targets
#ITEM 0 0 light_grey 0.12 123 No target
#ITEM 0 0 light_grey 0.12 124 No target
#ITEM 0 0 light_grey 0.12 125 No target
#ITEM 0 0 light_grey 0.12 126 No target
#ITEM 0 0 light_grey 0.12 127 No target
#ITEM 0 0 light_grey 0.12 128 No target
#ITEM 0 0 light_grey 0.12 129 No target
#ITEM 0 0 light_grey 0.12 130 No target
#ITEM 0 0 light_grey 0.12 131 No target
#ITEM 0 0 light_grey 0.12 132 No target
#ITEM 0 0 light_grey 0.12 133 No target
#ITEM 0 0 light_grey 0.12 134 No target
#MENU WingmanMsg AiElement 8 0 yellow Element
#PAGE 10 0 white Formation
#ITEM 3 0 light_grey 0.12 1 Wedge
#ITEM 3 0 light_grey 0.12 2 Trail
#ITEM 3 0 light_grey 0.12 3 Ladder
#ITEM 3 0 light_grey 0.12 4 Stack
#ITEM 3 0 light_grey 0.12 0 Spread
#ITEM 3 0 light_grey 0.12 5 Res Cell
#ITEM 3 0 light_grey 0.12 6 Box
#ITEM 3 0 light_grey 0.12 7 Arrowhead
#ITEM 3 0 light_grey 0.12 8 Fluid Four
#ITEM 3 0 light_grey 0.12 59 Vic
#PAGE 9 0 white Formation 2
#ITEM 3 0 light_grey 0.12 60 Finger Four
#ITEM 3 0 light_grey 0.12 61 Echelon
#ITEM 3 0 light_grey 0.12 62 Form 1
#ITEM 3 0 light_grey 0.12 63 Form 2
#ITEM 3 0 light_grey 0.12 64 Form 3
#ITEM 3 0 light_grey 0.12 65 Form 4
#ITEM 3 0 light_grey 0.12 27 Kickout
#ITEM 3 0 light_grey 0.12 28 Close up
#ITEM 3 0 light_grey 0.12 29 Toggle side
#PAGE 8 0 white Tactics
#ITEM 3 0 light_grey 0.12 16 Break left
#ITEM 3 0 light_grey 0.12 15 Break right
#ITEM 3 0 light_grey 0.12 17 Clear my six
#ITEM 3 0 light_grey 0.12 18 Check six
#ITEM 4 0 light_grey 0.12 19 Pince
#ITEM 4 0 light_grey 0.12 20 Posthole
#ITEM 4 0 light_grey 0.12 21 Chainsaw
#ITEM 3 0 light_grey 0.12 22 Flex
#PAGE 8 0 white Attack
#ITEM 2 0 light_grey 0.12 9 Attack my target
#ITEM 2 0 light_grey 0.12 10 Attack my group
#ITEM 3 0 light_grey 0.12 11 Shooter mode
#ITEM 3 0 light_grey 0.12 12 Cover mode
#ITEM 3 0 light_grey 0.12 13 Weapons hold
#ITEM 3 0 light_grey 0.12 14 Weapons free
#ITEM 3 0 light_grey 0.12 25 Search ground
#ITEM 3 0 light_grey 0.12 26 Search air
#PAGE 6 0 white Rejoin
#ITEM 3 0 light_grey 0.12 23 Rejoin
#ITEM 3 0 light_grey 0.12 24 Resume normal
#ITEM 3 0 light_grey 0.12 30 Go higher
#ITEM 3 0 light_grey 0.12 31 Go lower
#ITEM 3 0 light_grey 0.12 58 Drop stores
#ITEM 3 0 light_grey 0.12 37 Return to base
#PAGE 5 0 white Reports
#ITEM 3 0 light_grey 0.12 32 Give BRA
#ITEM 3 0 light_grey 0.12 33 Give status
#ITEM 3 0 light_grey 0.12 34 Damage report
#ITEM 3 0 light_grey 0.12 35 Fuel state
#ITEM 3 0 light_grey 0.12 36 Weapons check
#PAGE 2 0 white Command
#ITEM 8 0 light_grey 0.12 39 Promote element lead
#ITEM 3 0 light_grey 0.12 23 Rejoin
#PAGE 12 0 white OCA targets
#ITEM 0 0 light_grey 0.12 123 No target
#ITEM 0 0 light_grey 0.12 124 No target
#ITEM 0 0 light_grey 0.12 125 No target
#ITEM 0 0 light_grey 0.12 126 No target
#ITEM 0 0 light_grey 0.12 127 No target
#ITEM 0 0 light_grey 0.12 128 No target
#ITEM 0 0 light_grey 0.12 129 No target
#ITEM 0 0 light_grey 0.12 130 No target
#ITEM 0 0 light_grey 0.12 131 No target
#ITEM 0 0 light_grey 0.12 132 No target
#ITEM 0 0 light_grey 0.12 133 No target
#ITEM 0 0 light_grey 0.12 134 No target
#MENU WingmanMsg AiFlight 8 0 yellow Flight
#PAGE 10 0 white Formation
#ITEM 3 0 light_grey 0.12 1 Wedge
#ITEM 3 0 light_grey 0.12 2 Trail
#ITEM 3 0 light_grey 0.12 3 Ladder
#ITEM 3 0 light_grey 0.12 4 Stack
#ITEM 3 0 light_grey 0.12 0 Spread
#ITEM 3 0 light_grey 0.12 5 Res Cell
#ITEM 3 0 light_grey 0.12 6 Box
#ITEM 3 0 light_grey 0.12 7 Arrowhead
#ITEM 3 0 light_grey 0.12 8 Fluid Four
#ITEM 3 0 light_grey 0.12 59 Vic
#PAGE 9 0 white Formation 2
#ITEM 3 0 light_grey 0.12 60 Finger Four
#ITEM 3 0 light_grey 0.12 61 Echelon
#ITEM 3 0 light_grey 0.12 62 Form 1
#ITEM 3 0 light_grey 0.12 63 Form 2
#ITEM 3 0 light_grey 0.12 64 Form 3
#ITEM 3 0 light_grey 0.12 65 Form 4
#ITEM 3 0 light_grey 0.12 27 Kickout
#ITEM 3 0 light_grey 0.12 28 Close up
#ITEM 3 0 light_grey 0.12 29 Toggle side
#PAGE 8 0 white Tactics
#ITEM 3 0 light_grey 0.12 16 Break left
#ITEM 3 0 light_grey 0.12 15 Break right
#ITEM 3 0 light_grey 0.12 17 Clear my six
#ITEM 3 0 light_grey 0.12 18 Check six
#ITEM 4 0 light_grey 0.12 19 Pince
#ITEM 4 0 light_grey 0.12 20 Posthole
#ITEM 4 0 light_grey 0.12 21 Chainsaw
#ITEM 3 0 light_grey 0.12 22 Flex
#PAGE 8 0 white Attack
#ITEM 2 0 light_grey 0.12 9 Attack my target
#ITEM 2 0 light_grey 0.12 10 Attack my group
#ITEM 3 0 light_grey 0.12 11 Shooter mode
#ITEM 3 0 light_grey 0.12 12 Cover mode
#ITEM 3 0 light_grey 0.12 13 Weapons hold
#ITEM 3 0 light_grey 0.12 14 Weapons free
#ITEM 3 0 light_grey 0.12 25 Search ground
#ITEM 3 0 light_grey 0.12 26 Search air
#PAGE 6 0 white Rejoin
#ITEM 3 0 light_grey 0.12 23 Rejoin
#ITEM 3 0 light_grey 0.12 24 Resume normal
#ITEM 3 0 light_grey 0.12 30 Go higher
#ITEM 3 0 light_grey 0.12 31 Go lower
#ITEM 3 0 light_grey 0.12 58 Drop stores
#ITEM 3 0 light_grey 0.12 37 Return to base
#PAGE 5 0 white Reports
#ITEM 3 0 light_grey 0.12 32 Give BRA
#ITEM 3 0 light_grey 0.12 33 Give status
#ITEM 3 0 light_grey 0.12 34 Damage report
#ITEM 3 0 light_grey 0.12 35 Fuel state
#ITEM 3 0 light_grey 0.12 36 Weapons check
#PAGE 2 0 white Command
#ITEM 8 0 light_grey 0.12 39 Promote element lead
#ITEM 3 0 light_grey 0.12 23 Rejoin
#PAGE 12 0 white OCA targets
#ITEM 0 0 light_grey 0.12 123 No target
#ITEM 0 0 light_grey 0.12 124 No target
#ITEM 0 0 light_grey 0.12 125 No target
#ITEM 0 0 light_grey 0.12 126 No target
#ITEM 0 0 light_grey 0.12 127 No target
#ITEM 0 0 light_grey 0.12 128 No target
#ITEM 0 0 light_grey 0.12 129 No target
#ITEM 0 0 light_grey 0.12 130 No target
#ITEM 0 0 light_grey 0.12 131 No target
#ITEM 0 0 light_grey 0.12 132 No target
#ITEM 0 0 light_grey 0.12 133 No target
#ITEM 0 0 light_grey 0.12 134 No target
#MENU ATCMsg AiNoExtent 2 0 cyan Tower
#PAGE 5 0 white Approach
#ITEM 5 0 light_grey 0.12 0 Request landing
#ITEM 5 0 light_grey 0.12 1 Request emergency landing
#ITEM 5 0 light_grey 0.12 7 Request landing number
#ITEM 5 0 light_grey 0.12 6 Abort approach
#ITEM 5 0 light_grey 0.12 11 Request overhead break
#PAGE 2 0 white Ground
#ITEM 7 0 light_grey 0.12 4 Request taxi
#ITEM 7 0 light_grey 0.12 3 Request take-off
#MENU TankerMsg AiNoExtent 1 0 cyan Tanker
#PAGE 4 0 white Refuelling
#ITEM 5 0 light_grey 0.12 0 Request fuel
#ITEM 5 0 light_grey 0.12 1 Ready for gas
#ITEM 5 0 light_grey 0.12 2 Done refuelling
#ITEM 5 0 light_grey 0.12 4 Breakaway
#MENU AWACSMsg AiNoExtent 4 0 cyan AWACS
#PAGE 7 0 white Requests
#ITEM 6 0 light_grey 0.12 3 Request picture
#ITEM 6 0 light_grey 0.12 4 Request help
#ITEM 6 0 light_grey 0.12 5 Request relief
#ITEM 6 0 light_grey 0.12 12 Vector to tanker
#ITEM 6 0 light_grey 0.12 32 Nearest carrier
#ITEM 6 0 light_grey 0.12 0 Wilco
#ITEM 6 0 light_grey 0.12 1 Unable
#PAGE 4 0 white Vectors
#ITEM 6 0 light_grey 0.12 10 Vector to home base
#ITEM 6 0 light_grey 0.12 11 Vector to nearest airbase
#ITEM 6 0 light_grey 0.12 13 Package position
#ITEM 6 0 light_grey 0.12 15 Target information
#PAGE 6 0 white FAC
#ITEM 11 0 light_grey 0.12 33 Check in with FAC
#ITEM 12 0 light_grey 0.12 34 Check out
#ITEM 9 0 light_grey 0.12 37 FAC on station
#ITEM 10 0 light_grey 0.12 38 FAC off station
#ITEM 13 0 light_grey 0.12 40 Request target
#ITEM 13 0 light_grey 0.12 41 Ready
#PAGE 10 0 white FAC flights
#ITEM 0 0 light_grey 0.12 50 Unassigned
#ITEM 0 0 light_grey 0.12 51 Unassigned
#ITEM 0 0 light_grey 0.12 52 Unassigned
#ITEM 0 0 light_grey 0.12 53 Unassigned
#ITEM 0 0 light_grey 0.12 54 Unassigned
#ITEM 0 0 light_grey 0.12 55 Unassigned
#ITEM 0 0 light_grey 0.12 56 Unassigned
#ITEM 0 0 light_grey 0.12 57 Unassigned
#ITEM 0 0 light_grey 0.12 58 Unassigned
#ITEM 0 0 light_grey 0.12 59 Unassigned
#MENU MenuMsg AiNoExtent 1 0 white Radio menus
#PAGE 6 0 white Menus
#ITEM 1 0 light_grey 0.12 0 Wingman
#ITEM 1 0 light_grey 0.12 1 Element
#ITEM 1 0 light_grey 0.12 2 Flight
#ITEM 1 0 light_grey 0.12 3 Tower
#ITEM 1 0 light_grey 0.12 4 Tanker
#ITEM 1 0 light_grey 0.12 5 AWACS
)MENU";
}

// Can be called without building any other sample data first, as the text is constant. The closing
// menu of that text does depend on the order of the blocks before it: its items 0 to 5 name
// Wingman, Element, Flight, Tower, Tanker and AWACS, just as the first six #MENU blocks stand.
// Moving a block, or putting a new one ahead of these, means going over those six numbers and
// labels as well. The runs of "No target" (123 to 134) and "Unassigned" (50 to 59) are numbered
// without gaps, so they should be extended or cut at their ends.
void WriteSampleRadioMenus(const Installation& data) {
  // The path is relative to the installation, and its doubled backslashes stand for single ones.
  // The string passed here ends its lines with a bare line feed, as a raw literal does, unlike the
  // window scripts that spell out a carriage return and line feed.
  data.WriteText("Art\\ckptart\\Common\\menu.dat", SampleRadioMenuText());
}
