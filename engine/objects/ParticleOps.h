// The operations on one particle that every particle kind builds its spawn and
// update rules from. "object" is the particle's owner: its settings drive the
// particle, its clock's frame step moves the phase.
#pragma once

#include <d3dx9math.h>

#include <cstdint>

#include "Particle.h"

class QN_BaseSpriteProp;

// A fresh particle: every field at its default, at (100, 100, 0), sized by a
// size factor drawn from the object's size range for one frame of its image.
void InitParticle(Particle& particle, const QN_BaseSpriteProp& object);
// Half extents for size pixels times the size factor, the longer side of the
// image's frame getting the full half size.
void FitParticleHalfSize(float size, Particle& particle);
// Timers and edge state cleared, phase 1, pulsing at the object's rate in a
// direction that a rand() draw picks (odd: down), then the colour.
void ResetParticleAnimation(Particle& particle, const QN_BaseSpriteProp& object);
// Moves the phase by one frame step; at either bound it turns. Below the
// minimum with respawn set, the kind's SpawnParticle restarts the particle
// first.
void AdvanceParticlePhase(Particle& particle, QN_BaseSpriteProp& object, bool respawn);
// The object's alpha byte times the phase (kept modulo 256) over the object's
// tint, as ARGB.
void ComputeParticleColor(const QN_BaseSpriteProp& object, Particle& particle);
// The quad's first corner: position - half width x first axis - half height x
// second axis.
D3DXVECTOR3 GetParticleCorner(const Particle& particle);

// A Windows colour value (0x00BBGGRR) with an alpha byte as ARGB.
std::uint32_t ArgbFromWindowsColour(unsigned long colour, std::uint32_t alpha);
