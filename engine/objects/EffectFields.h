// How the effect classes store their settings in their records: a scaled
// setting as its UI value (uint), a flag or a mode as an unsigned long, an angle
// as a uint. Reading a scaled setting notifies its observers (its scaled number
// and the binders follow); flags, modes and angles are taken quietly, and the
// classes recompute what depends on them.
#pragma once

#include "core/MediaParamT.h"
#include "core/QN_IOF_Virtual.h"
#include "core/StoredChoice.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

void WriteScaled(QN_IOF_Virtual& stream, const UINTSclaleTo<float>& param);
void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param);
// The UI value held to the range that the setting's number box offers.
void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param, const StoredRange<unsigned int>& range);

void WriteFlag(QN_IOF_Virtual& stream, const MediaParamT<int>& flag);
// A check box's two states: any value but 0 is read as 1.
void ReadFlag(QN_IOF_Virtual& stream, MediaParamT<int>& flag);
// A mode, held to its list's choices (HeldChoice).
void ReadChoice(QN_IOF_Virtual& stream, MediaParamTB<int>& mode, int choices, int fallback);

void WriteAngle(QN_IOF_Virtual& stream, const MediaParamT<unsigned int>& degrees);
// Whole degrees as the direction arrow and its box give them. A stored angle
// beyond a turn (a typed 450, or a negative rotation that an older project's
// conversion kept in the unsigned field) is read as the same direction within
// one turn, so that it draws at the angle meant.
inline constexpr StoredRange<unsigned int> kAngleRange{0, 359};
// A whole number of degrees, negative ones included, within one turn.
constexpr unsigned int WrapDegrees(int degrees) { return static_cast<unsigned int>((degrees % 360 + 360) % 360); }
// A stored angle: its bits as the signed number the conversion stored.
unsigned int ReadWrappedDegrees(QN_IOF_Virtual& stream);
void ReadAngle(QN_IOF_Virtual& stream, MediaParamT<unsigned int>& degrees);

// The version that a registry reader hands on: one this program does not know
// has fields it cannot skip, so it ends the read.
void CheckRecordVersion(const QN_IOF_Virtual& stream, int version, int currentVersion);
