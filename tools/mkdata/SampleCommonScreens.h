#pragma once
// The menus' sample common windows (Art\cmn_*.lst) that the campaign screens load once a session:
// the court-martial window 19000 with its penalty list 19001, the medal window 19100 with the medal
// button 19101, the promotion window 19200 with the rank insignia 50095, their sounds (the window
// sounds 500041 to 500043 and the award sounds 400116 to 400126), the texts they show
// (art\strings\awards.str, named by strings.lst) and the common control set art\common\uidcp.scf.
class Installation;

void WriteSampleCommonScreens(const Installation& data);
