#pragma once
// The package and flight windows of the sample menus:
//   Art\common\package.scf    the package window 40075 (its own group, as the common windows), in cmn_scf.lst
//   Art\tactical\te_flight.scf the engagement's flight window 40035 (group 3176), in te_scf.lst
//   Art\campaign\flight.scf   the campaign game's flight window 40930 (group 3177), in cp_scf.lst
//   Art\strings\packages.str  their texts: 91, 402, 404, the planning messages 628-634 and the
//                             labels 2341-2351 (the package categories 81-90 and the new-squadron
//                             item 151 use the texts the other screens give those IDs)
//   Campaign\Save\teplanes.lst the plane table: the built-in rows and the sample's fighter
#include <string>

class Installation;

// The flight window's script (40930 for a campaign game, else 40035).
std::string SampleFlightWindowScript(bool campaignGame);
// The package window, the campaign's flight window and the texts.
void WriteSamplePackageScreens(const Installation& data);
