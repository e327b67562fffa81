// The scene's music: one DirectShow filter graph that plays one file at a
// time and reports its events to a window as WM_APP messages. The graph runs
// on DirectShow's own streaming threads; the program sees it only through
// those messages, handled on its user-interface thread.
//
// Each track is rendered into an emptied graph: the previous track's source,
// parser, decoder and renderer are removed first. The same file played again
// after its end (a list of one track) keeps its graph and starts over from the
// beginning.
// The volume is kept and given to every track, because the renderer made for a
// new track starts at full volume.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ComRef.h"

// The message that carries graph events to the notify window.
inline constexpr UINT kMusicEventMessage = WM_APP;

// DirectShow volume in hundredths of a decibel for the player's volume
// 0..100: −10000 when muted, else (volume·100 − 10000)·0.4, truncated (0 gives
// −4000, 50 gives −2000, 100 gives 0). The factor is the single-precision 0.4.
long DirectShowVolume(int volume, bool mute);

// The silence that a freshly loaded project starts with.
inline constexpr long kSilentVolume = -10000;

// Plays files one at a time: what the play list drives.
class TrackPlayer {
 public:
  virtual ~TrackPlayer() = default;
  // Starts the file from its beginning; false when it cannot be played.
  virtual bool PlayFile(const std::wstring& path) = 0;
  virtual void StopPlaying() = 0;
};

class SceneMusic : public TrackPlayer {
 public:
  SceneMusic() = default;
  ~SceneMusic() override { Release(); }
  SceneMusic(const SceneMusic&) = delete;
  SceneMusic& operator=(const SceneMusic&) = delete;

  // COM on this thread, the graph and its control, seeking, event and audio
  // interfaces; events go to notifyWindow as kMusicEventMessage. False when
  // any of them fails (what was made so far is kept until Release).
  bool Init(HWND notifyWindow);
  // Stops the graph and releases every interface.
  void Release();
  bool HasGraph() const { return static_cast<bool>(graph_); }

  bool PlayFile(const std::wstring& path) override;
  // Stops the graph. A stream still under way is flushed first, and the
  // graph's filters are then removed: the next play renders its file anew.
  void StopPlaying() override;
  // Pause and resume with the player; nothing when no track plays.
  void Pause();
  void Resume();

  void SetVolume(int volume, bool mute) { SetDirectShowVolume(DirectShowVolume(volume, mute)); }
  void SetDirectShowVolume(long volume);
  // Whether the graph has reached its running state: a track plays.
  bool IsRunning() const;
  // What the graph's audio reports now; nothing without an audio renderer.
  std::optional<long> GraphVolume() const;

  // The next queued graph event's code, −1 when there is none.
  long NextEvent();

 private:
  enum class State { Stopped, Running, Paused };

  void ClearGraph();
  bool PlayAgain();
  // The graph runs from where it stands, at the kept volume.
  bool Run();
  bool RenderSource();
  bool RenderOutputPins();
  void SeekToStart();
  void FlushStreams();
  // The filters whose streaming threads push the file's samples on.
  std::vector<ComRef<IBaseFilter>> StreamingFilters() const;
  // Notes whether an event of the graph ends the stream.
  void NoteStreamEvent(long code);

  ComRef<IGraphBuilder> graph_;
  ComRef<IMediaControl> control_;
  ComRef<IMediaSeeking> seeking_;
  ComRef<IMediaEventEx> events_;
  ComRef<IBasicAudio> audio_;
  ComRef<IBaseFilter> source_;  // the current track's source filter
  std::wstring sourcePath_;     // the file it reads
  long volume_ = kSilentVolume;
  State state_ = State::Stopped;
  // Whether the stream started by the last Run has delivered its end (or
  // was aborted): no sample is then on its way through the graph.
  bool streamEnded_ = true;
  bool comInitialized_ = false;
};
