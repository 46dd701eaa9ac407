
################## START ##################
19.377(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
19.377(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
19.377(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
19.377(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
19.378(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
19.378(27027) <general/anytime>:Display options '/dev/shm/calix-fuzz-app-27027\config\display.dsp' are in old file format
