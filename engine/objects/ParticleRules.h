// Small steps that the particle kinds build their spawn and update rules from:
// a coin (one rand() draw, read as odd or even), straight motion by a time
// step, turning a direction about the screen's z axis, and giving a drawn
// speed the sign of an old one.
#pragma once

#include <d3dx9math.h>

#include "Particle.h"

// One rand() draw; true when it is odd.
bool OddCoin();

// x and y advance by dt times the velocity (z stays).
void MoveParticle(Particle& particle, float dt);

// |magnitude| with the sign of sign (+0 counts as positive).
float WithSignOf(float magnitude, float sign);
