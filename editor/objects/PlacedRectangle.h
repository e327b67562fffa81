// The placement rectangle (picture pixels) that the explosion and the text
// keep around their one particle, so that the preview can hit and drag it.
#pragma once

#include "core/MediaRectangle.h"
#include "objects/Particle.h"

// Each edge := the particle's centre -/+ the half extents turned by its axes
// (absolute values), truncated toward zero; set through its parameter.
void FitRectangleToParticle(MediaRectangle& rect, const Particle& particle, float halfWidth, float halfHeight);
