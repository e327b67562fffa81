// Pi and the conversions between degrees and radians. Needs nothing else, so
// that the build-time asset tool draws with the same pi as the engine.
#pragma once

#include <concepts>

// Angles of effect and 3D settings are converted with pi taken as 3.1415927:
// as written in double precision, as its nearest float in single precision.
inline constexpr double kPiDouble = 3.1415927;
inline constexpr float kPi = static_cast<float>(kPiDouble);
// One turn in radians to the double's precision: the period of sin and cos,
// which is not the settings' 2 x 3.1415927. Phases that feed a sine wrap by it.
inline constexpr double kFullTurn = 6.283185307179586;

// Whole degrees of a stored angle in radians.
constexpr float DegreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
constexpr double DegreesToRadians(double degrees) { return degrees * kPiDouble / 180.0; }
constexpr float DegreesToRadians(std::integral auto degrees) { return DegreesToRadians(static_cast<float>(degrees)); }
constexpr float RadiansToDegrees(float radians) { return radians * 180.0f / kPi; }
