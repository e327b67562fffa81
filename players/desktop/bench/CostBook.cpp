/*
 * Books costs per labelled row for the benchmark. CostBook keeps the rows in a map and their
 * first-booking order in a vector. SlidePhase turns the scene's current slide into a phase label.
 * StageTimer registers itself with InstallFrameStageProbe for its lifetime and books the time
 * between stage boundaries to the innermost open stage under the current phase. BeginFrame must
 * come before a frame's first Enter, and EndFrame after its last Leave.
 */
#include "CostBook.h"

#include "core/D3DDevice.h"
#include "render/QN_SlideShow_Light.h"

CostRow& CostBook::Row(const std::wstring& label) {
  // try_emplace leaves an existing row untouched, so a label enters order_ only on its first
  // booking.
  auto [row, added] = rows_.try_emplace(label);
  if (added) order_.push_back(label);
  return row->second;
}

const CostRow* CostBook::Find(const std::wstring& label) const {
  const auto row = rows_.find(label);
  return row == rows_.end() ? nullptr : &row->second;
}

void CostBook::Clear() {
  rows_.clear();
  order_.clear();
}

std::wstring SlidePhase::Now() {
  const QN_SlideContainer* slide = scene_ ? scene_->Current().get() : nullptr;
  if (!slide) return L"(no slide)";
  // A visit starts whenever the current slide pointer changes, so coming back to a slide after
  // others counts as another visit.
  if (slide != slide_) {
    slide_ = slide;
    visitStart_ = GetTickCount();
    ++visits_[slide];
  }
  std::wstring label = slide->name.Value().empty() ? L"(unnamed)" : slide->name.Value();
  if (visits_[slide] == 1) label += L" (first visit)";
  // The unsigned tick difference stays right across a GetTickCount wrap; for example, 2500 ms into
  // the visit gives ", first 3 s".
  label += GetTickCount() - visitStart_ < kStartMilliseconds ? L", first 3 s" : L", after 3 s";
  return label;
}

int SlidePhase::Visits(const QN_SlideContainer* slide) const {
  const auto found = visits_.find(slide);
  return found == visits_.end() ? 0 : found->second;
}

std::wstring StageLabel(const std::wstring& phase, std::wstring_view stage) {
  return phase + L" | " + std::wstring(stage);
}

StageTimer::StageTimer(CostBook& book, SlidePhase& phase) : book_(book), phase_(phase) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  ticksPerSecond_ = static_cast<double>(frequency.QuadPart);
  if (g_D3DDevice) g_D3DDevice->CreateQuery(D3DQUERYTYPE_EVENT, drained_.Put());
  InstallFrameStageProbe(this);
}

StageTimer::~StageTimer() { InstallFrameStageProbe(nullptr); }

// The query's answer comes once the device has done everything before it.
double StageTimer::DrainedNow() {
  if (drained_) {
    drained_->Issue(D3DISSUE_END);
    // Spins until the event query reports that the device has reached it. Without a device or
    // query there is no drain, and only the CPU counter is read.
    while (drained_->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
    }
  }
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerSecond_;
}

void StageTimer::BookSinceLastMark() {
  const double now = DrainedNow();
  // Time spent outside every open stage goes to the frame-level row.
  const std::wstring& stage = open_.empty() ? std::wstring(L"present and framework") : open_.back();
  book_.Row(StageLabel(slide_, stage)).seconds += now - lastMark_;
  lastMark_ = DrainedNow();  // the drain itself is booked to nobody
}

void StageTimer::BeginFrame() {
  // Dropping stages left open by an unmatched Enter keeps them from absorbing the next frame's
  // time.
  open_.clear();
  lastMark_ = DrainedNow();
}

void StageTimer::EndFrame() {
  slide_ = phase_.Now();
  BookSinceLastMark();
  book_.Row(StageLabel(slide_, L"present and framework")).frames += 1;
  book_.Row(slide_).frames += 1;
}

void StageTimer::Enter(std::wstring_view part, std::wstring_view detail) {
  // A slide start changes the slide: the frame's stages go to the new one.
  slide_ = phase_.Now();
  BookSinceLastMark();
  std::wstring stage(part);
  if (!detail.empty()) stage += L": " + std::wstring(detail);
  open_.push_back(stage);
  // The entry count lets the printout give a cost per entry for stages that are not entered every
  // frame.
  book_.Row(StageLabel(slide_, stage)).entries += 1;
}

void StageTimer::Leave() {
  BookSinceLastMark();
  // A Leave with no open stage still books the elapsed time, to the frame-level row.
  if (!open_.empty()) open_.pop_back();
}
