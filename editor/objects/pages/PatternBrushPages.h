// The pages of the two pattern brushes: speed and scale (228, or 225 with the
// custom brush's own picture), the geometry (226) and the custom brush's
// quick browser of a folder's GIF pictures (227).
#pragma once

#include "PageBuilders.h"

class GifPreviewList;
class QN_PatternBrush;

void CreatePatternBrushPages(PropertyPagePanel& panel, QN_PatternBrush& brush);
// browser lists the pictures that can become the brush's pattern.
void CreateCustomPatternBrushPages(PropertyPagePanel& panel, QN_PatternBrush& brush, GifPreviewList& browser);
