#pragma once
// What the output's files share.
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"
