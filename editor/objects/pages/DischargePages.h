// The pages of the electric discharge: the bolt with its crackle (236) and
// its colours and glow (237).
#pragma once

#include "PageBuilders.h"

class EnableDisableCtrl;
class QN_DischargeFXConstructor;

// fizzControls enables the crackle speed only while the crackle is on.
void CreateDischargePages(PropertyPagePanel& panel, QN_DischargeFXConstructor& bolt,
                          EnableDisableCtrl& fizzControls);
