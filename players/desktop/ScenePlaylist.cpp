#include "ScenePlaylist.h"

#include "SceneMusic.h"
#include "core/ResourceLibrary.h"

namespace {

// A project names its music files; the graph opens only plain local files, so
// that a project cannot make the player reach a share or a device.
bool IsPlayable(const SharedRef<QN_AudioFile>& entry) {
  return entry && IsPlainLocalFilePath(entry->File().Name());
}

}  // namespace

void ScenePlaylist::Play(std::span<const SharedRef<QN_AudioFile>> entries) {
  Clear();
  entries_.assign(entries.begin(), entries.end());
  PlayNext();
}

void ScenePlaylist::Clear() {
  player_.StopPlaying();
  entries_.clear();
  cursor_ = 0;
  failuresInRow_ = 0;
  current_ = -1;
}

void ScenePlaylist::OnTrackCompleted() {
  if (current_ < 0) return;  // a late event of a list that has stopped or been replaced
  failuresInRow_ = 0;
  PlayNext();
}

void ScenePlaylist::OnTrackFailed() {
  if (current_ < 0) return;
  ++failuresInRow_;
  PlayNext();
}

void ScenePlaylist::OnMusicEvent(long code) {
  if (code == EC_COMPLETE) OnTrackCompleted();
  else if (code == EC_ERRORABORT || code == EC_ERRORABORTEX) OnTrackFailed();
}

void ScenePlaylist::PlayNext() {
  current_ = -1;
  while (failuresInRow_ < entries_.size()) {
    const std::size_t index = cursor_;
    cursor_ = (cursor_ + 1) % entries_.size();
    if (IsPlayable(entries_[index]) && player_.PlayFile(entries_[index]->File().Name())) {
      current_ = static_cast<int>(index);
      return;
    }
    ++failuresInRow_;
  }
  player_.StopPlaying();
}

void HandleMusicEvents(SceneMusic& music, ScenePlaylist& playlist) {
  for (long code = music.NextEvent(); code != -1; code = music.NextEvent()) playlist.OnMusicEvent(code);
}
