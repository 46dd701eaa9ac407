#pragma once
// A LAN host's server announcements leave, besides the global group, through a channel to the
// LAN's broadcast address on the game port. The host's own channel sends to the host itself, and
// a machine that asks the LAN for servers is no session of the host's (its query makes no
// dangling session), so without this channel no announcement would ever reach it.
//
// The channel belongs to a stand-in session that is in no list and no database: the library's
// heartbeat sends the announcement to it (VuxLanAnnouncementTarget) at once, out of band.
class VuTargetEntity;

// Opens the broadcast channel on the game port; false (with a log line) when it cannot be opened,
// which leaves the game hosted but unlisted on other machines.
bool OpenLanAnnouncements(const char* tag);
void CloseLanAnnouncements();
// The stand-in session, null while no LAN game is hosted here.
VuTargetEntity* LanAnnouncementTarget();
