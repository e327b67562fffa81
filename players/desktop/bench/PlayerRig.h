// The desktop player's render host in a window of its own, for the frame-cost
// and soak programs: timer 1 paces the frames and an idle loop like the
// player's (messages, else a 5 ms sleep) keeps them coming, as in the program.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CostBook;
class DesktopPlayer;
class QN_Desktop;
class QN_SlideShow_Light;
class SlidePhase;
class StageTimer;

// How much the picture moves: every so often two successive player frames
// are read back and compared.
struct MotionSample {
  int pairs = 0;          // pairs compared
  int movingPairs = 0;    // pairs whose second frame differs from the first
  double changedShare = 0;  // sum over the pairs of the share of pixels that changed
};

// What a frame does; from the bare loop up, each adds one stage of the player.
enum class FrameKind {
  Bare,    // a clear and a present on the same device
  Move,    // the scene's frame move (lights, objects, sounds), then a bare frame
  Player,  // one render step of the player: frame move, drawing, present
};

class PlayerRig {
 public:
  PlayerRig();
  ~PlayerRig();
  PlayerRig(const PlayerRig&) = delete;
  PlayerRig& operator=(const PlayerRig&) = delete;

  // Device, project and music; false (with the reason printed) on failure.
  // hostedIcons: the desktop icons are hosted and drawn as the player does;
  // music: the project's music plays.
  bool Start(const std::wstring& project, bool hostedIcons, bool music = true);

  // Frames of `kind` every `period` ms until `frames` more were drawn.
  void RunFrames(FrameKind kind, UINT period, int frames);
  // The same for `milliseconds`; the number of frames drawn.
  int RunFor(FrameKind kind, UINT period, DWORD milliseconds);

  // From now on each frame's process CPU time is booked in `book` under the
  // slide phase it was drawn in; null stops it.
  void BookFrameCpu(CostBook* book, SlidePhase* phase);
  // From now on each player frame is timed stage by stage; null stops it.
  void TimeStages(StageTimer* timer);
  // The scene clock runs `seconds` ahead of the framework's, and every clock
  // inside the scene (lights, objects, effects) is put where that much play
  // leaves it: the player as after so long a run.
  void StartAt(double seconds);
  // From now on every `interval`-th player frame and the one after it are
  // read back and compared into `sample`; null stops it.
  void SampleMotion(MotionSample* sample, int interval);

  const QN_SlideShow_Light* Scene() const;

 private:
  bool Pump(const std::function<bool()>& done);

  HWND window_ = nullptr;
  std::unique_ptr<QN_Desktop> desktop_;
  std::unique_ptr<DesktopPlayer> player_;
};

// User and kernel time of this process, in seconds.
double ProcessCpuSeconds();
