// One particle of a sprite object: a plain record that the object's geometry
// owns and turns into one textured quad per frame. Every particle kind keeps
// all of its per-particle state here, so the fields are shared by all kinds;
// a few kinds give a field a meaning of their own (their headers say which).
//
// Units: positions and extents in picture pixels (x right, y down, z always
// 0); velocities in pixels per second of the owner's object time.
#pragma once

#include <d3dx9math.h>

#include <cstdint>

struct Particle {
  // Per-particle multipliers of a kind's main motion (flows use x and y).
  D3DXVECTOR3 drive{0, 0, 0};
  D3DXVECTOR3 velocity{0, 0, 0};
  // The quad's centre.
  D3DXVECTOR3 position{0, 0, 0};
  // Drawn from the owner's size range.
  float sizeFactor = 0;
  // Fog only: the turn of both axes per update, radians, and the turn so far,
  // wrapped to a full turn. The axes are made from the turn so far rather than
  // turned again each update: a float rotation changes their length by a tiny
  // factor each time, and after days of updates the clouds would swell or
  // shrink.
  float spin = 0;
  double turn = 0;
  // Texture v of the quad's top and bottom edge, u of its left and right edge.
  float v0 = 0;
  float v1 = 1;
  float u0 = 0;
  float u1 = 1;
  // Half extents along the two axes; a negative half width mirrors the picture.
  float halfWidth = 0;
  float halfHeight = 0;
  // Height / width of one frame of the image.
  float imageAspect = 0;
  D3DXVECTOR3 firstAxis{1, 0, 0};
  // Kinds shear it for leaning sprites.
  D3DXVECTOR3 secondAxis{0, 1, 0};
  // Pulse value; scales the alpha.
  float phase = 1;
  // Object time (or raw time) of the particle's last timed event.
  double markTime = 0;
  // Flow edge state: the edge whose rule is in progress (-1 none), its fading,
  // the wait and the object time that has passed since it began (both
  // counted from the start of the wait, so they stay small and exact however
  // long the flow has played), and whether the particle is held in place.
  int edgeIndex = -1;
  int edgeFading = 0;
  float edgeDelay = 0;
  float edgeElapsed = 0;
  int held = 0;
  // ARGB colour of the four corners.
  std::uint32_t colour = 0;
  // Signed phase rate: plus or minus the owner's pulse rate.
  float pulseDirection = 0;
};
