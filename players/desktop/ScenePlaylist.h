// The scene's play list: the project's audio entries played one after the
// other, from the first again after the last, each started when the one
// before completes. The player builds it (DesktopPlayer::BuildPlaylist).
//
// Only entries whose path is a plain local file path are played (no share,
// device or stream; a project is outside data).
//
// A track that cannot be played, or that the graph aborts, is passed over for
// the next one; after as many failures in a row as the list has entries the
// list stops, so a project whose music all fails costs one pass and no more.
// A completed track clears the count.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/QN_AudioFile.h"
#include "core/SharedRef.h"

class SceneMusic;
class TrackPlayer;

class ScenePlaylist {
 public:
  explicit ScenePlaylist(TrackPlayer& player) : player_(player) {}

  // Takes the entries (sharing them) and starts the first that plays. An
  // empty list stops what played before.
  void Play(std::span<const SharedRef<QN_AudioFile>> entries);
  // Stops and forgets the entries.
  void Clear();

  // The current track ended: the next one starts.
  void OnTrackCompleted();
  // The current track was aborted by the graph: the next one starts, unless
  // every track has failed in a row.
  void OnTrackFailed();
  // Acts on one graph event code (EC_COMPLETE, EC_ERRORABORT; others ignored).
  void OnMusicEvent(long code);

  // The index of the entry that plays, or −1.
  int CurrentTrack() const { return current_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  // Starts the entry at the cursor, passing over entries that fail.
  void PlayNext();

  TrackPlayer& player_;
  std::vector<SharedRef<QN_AudioFile>> entries_;
  std::size_t cursor_ = 0;  // the entry to play next
  std::size_t failuresInRow_ = 0;
  int current_ = -1;
};

// Reads every queued graph event of music and hands it to the play list: the
// handling of the WM_APP message (kMusicEventMessage) on the notify window.
void HandleMusicEvents(SceneMusic& music, ScenePlaylist& playlist);
