/*
 * ClearRulesEditable has an empty body, so calling it changes nothing.
 */
#include "ui/screens/CommsRules.h"

#include "app/NotBuiltYet.h"

void ClearRulesEditable() {}
