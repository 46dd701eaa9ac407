#pragma once
// Reading calix.cfg and calixserver.cfg: "log" lines configure the log, "set" lines the
// configuration variables.

void ReadConfigFiles();
