// The pages of the static text: its box, alignment, text and font (253), its
// colour (254, the shared colour page) and its timeline (255).
#pragma once

#include "PageBuilders.h"

class QN_StaticTextConstructor;

void CreateStaticTextPages(PropertyPagePanel& panel, QN_StaticTextConstructor& text);
