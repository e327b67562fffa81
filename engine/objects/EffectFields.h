// How the effect classes store their settings in their records: a scaled
// setting as its UI value (uint), a flag as an unsigned long, an angle as a
// uint. Reading a scaled setting notifies its observers (its scaled number and
// the binders follow); flags and angles are taken quietly, and the classes
// recompute what depends on them.
#pragma once

#include "core/MediaParamT.h"
#include "core/QN_IOF_Virtual.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

void WriteScaled(QN_IOF_Virtual& stream, const UINTSclaleTo<float>& param);
void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param);
// The UI value held to the range that the setting's number box offers.
void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param, const StoredRange<unsigned int>& range);

void WriteFlag(QN_IOF_Virtual& stream, const MediaParamT<int>& flag);
void ReadFlag(QN_IOF_Virtual& stream, MediaParamT<int>& flag);

void WriteAngle(QN_IOF_Virtual& stream, const MediaParamT<unsigned int>& degrees);
// Whole degrees as the direction arrow and its box give them.
inline constexpr StoredRange<unsigned int> kAngleRange{0, 360};
void ReadAngle(QN_IOF_Virtual& stream, MediaParamT<unsigned int>& degrees);

// The version that a registry reader hands on: one this program does not know
// has fields it cannot skip, so it ends the read.
void CheckRecordVersion(const QN_IOF_Virtual& stream, int version, int currentVersion);
