#include "MediaParam.h"

#include <algorithm>

MediaParam::~MediaParam() {
  if (alive_) *alive_ = false;
  // One listing at a time from the front: an observer that removes another
  // while being told (or deletes it) takes that one out of the list first.
  while (!observers_.empty()) {
    MediaControl* control = observers_.front().control;
    observers_.erase(observers_.begin());
    control->OnParamDestroyed();
  }
}

void MediaParam::Invoke(int, MediaControl*) {}

void MediaParam::AddObserver(MediaControl* control) { observers_.push_back({control, nextSerial_++}); }

void MediaParam::RemoveObserver(MediaControl* control) {
  std::erase_if(observers_, [control](const Listing& listing) { return listing.control == control; });
}

bool MediaParam::IsObservedBy(const MediaControl* control) const {
  return std::ranges::any_of(observers_, [control](const Listing& listing) { return listing.control == control; });
}

bool MediaParam::IsListed(std::uint64_t serial) const {
  return std::ranges::any_of(observers_, [serial](const Listing& listing) { return listing.serial == serial; });
}

void MediaParam::NotifyObservers(MediaControl* source) {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  const std::shared_ptr<const bool> alive = alive_;
  const std::vector<Listing> snapshot = observers_;
  for (const Listing& listing : snapshot) {
    if (listing.control == source || !IsListed(listing.serial)) continue;
    listing.control->OnParamChanged(source);
    if (!*alive) return;  // an observer deleted the parameter
  }
}
