#include "campaign/CommitRunUp.h"

std::atomic<bool> gCommittedToFly{false};
