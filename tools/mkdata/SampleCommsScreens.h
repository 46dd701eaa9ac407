#pragma once
// The comms screens of the sample menus (under Art\):
//   comm_res.lst / comm_art.lst, comm_snd.lst, comm_scf.lst and Art\comms\*.scf:
//     60200 the connection window (LAN and Internet tabs, server and history lists, speeds)
//     60004 the comms group's title panel
//     60014 and 60226 the chat windows (player list 60050, chat line 60015, filters 60051-60054)
//     19600 the status window (also the join progress of the game screens), 19610 and 60235 the connection history's add and edit windows
//   Art\strings\comms.str     the comms screens' texts (status and failure messages included)
//   Art\popups\player_list.scf  the lobby's player pop-up menu 60057
class Installation;

void WriteSampleCommsScreens(const Installation& data);
// The main screen's comms buttons: the chat button (shown while online).
const char* SampleMainChatButton();
