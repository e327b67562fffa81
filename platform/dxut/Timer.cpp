/*
 * Counts performance-counter ticks and turns them into seconds only when read. Now reads the
 * counter, AdjustedNow freezes it at stop_ while stopped, and Seconds divides by the frequency.
 * Start moves base_ forward by the stopped span, so GetTime leaves pauses out. GetElapsedTime
 * alone advances lastElapsed_, so each reading uses up the interval it reports.
 */
#include "dxut/DXUT.h"

#include <algorithm>

CDXUTTimer::CDXUTTimer() {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency)) frequency_ = frequency.QuadPart;
  Reset();
}

LONGLONG CDXUTTimer::Now() const {
  LARGE_INTEGER now{};
  if (frequency_ != 0) QueryPerformanceCounter(&now);
  return now.QuadPart;
}

LONGLONG CDXUTTimer::AdjustedNow() const { return stopped_ ? stop_ : Now(); }

double CDXUTTimer::Seconds(LONGLONG ticks) const {
  if (frequency_ == 0) return -1.0;
  return static_cast<double>(ticks) / static_cast<double>(frequency_);
}

void CDXUTTimer::Reset() {
  const LONGLONG now = Now();
  base_ = now;
  lastElapsed_ = now;
  stop_ = 0;
  stopped_ = false;
}

void CDXUTTimer::Start() {
  const LONGLONG now = Now();
  // Example: stopped at tick 500 with base_ 100, resumed at tick 800; base_ becomes 400, so the
  // time goes on from 400 ticks, where it stood at the stop.
  if (stopped_) base_ += now - stop_;
  stop_ = 0;
  lastElapsed_ = now;
  stopped_ = false;
}

void CDXUTTimer::Stop() {
  if (stopped_) return;
  const LONGLONG now = Now();
  stop_ = now;
  lastElapsed_ = now;
  stopped_ = true;
}

double CDXUTTimer::GetAbsoluteTime() const { return Seconds(Now()); }

double CDXUTTimer::GetTime() const { return Seconds(AdjustedNow() - base_); }

float CDXUTTimer::GetElapsedTime() {
  const LONGLONG now = AdjustedNow();
  // Counters of different cores may disagree by a few ticks: never go back.
  const LONGLONG ticks = std::max<LONGLONG>(0, now - lastElapsed_);
  lastElapsed_ = now;
  return frequency_ == 0 ? -1.0f : static_cast<float>(Seconds(ticks));
}

void CDXUTTimer::GetTimeValues(double* time, double* absoluteTime, float* elapsedTime) {
  if (time) *time = GetTime();
  if (absoluteTime) *absoluteTime = GetAbsoluteTime();
  const float elapsed = GetElapsedTime();
  if (elapsedTime) *elapsedTime = elapsed;
}
