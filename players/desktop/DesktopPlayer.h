// The render host of the players: it turns the player window into a Direct3D 9
// surface through the sample framework, owns the playing scene and the
// project's resource manager, lays the desktop icons over the scene and keeps
// the scene's music moving.
//
// One instance per program, on the user-interface thread. The framework's
// callbacks (PlayerDeviceCallbacks.h) reach it through CurrentPlayer(), set
// while its device is live; while it is set the player is also the icon
// layer's client.
//
// A project replaces the playing one only once it has been read to its end:
// until then the old scene plays and its manager stays the current one, and a
// project that fails leaves both as they were.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "IconLayerClient.h"
#include "IconLayerQuad.h"
#include "PlayerHost.h"
#include "PlayerProject.h"
#include "SceneMusic.h"
#include "ScenePlaylist.h"

class QN_Desktop;

class DesktopPlayer final : public PlayerHost, public IconLayerClient {
 public:
  // useIconLayer: the icons are drawn over the scene (every Windows version
  // but 5.x). desktop is the icon layer, which outlives the player.
  DesktopPlayer(QN_Desktop& desktop, bool useIconLayer);
  ~DesktopPlayer() override;
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;

  // The device over deviceWindow, the size of its window rectangle (HostRect),
  // and the music graph notifying it; both windows are the player window.
  // Makes this the current player and the icon layer's client. False when the
  // rectangle, the framework or the device fails; the framework is shut down
  // again then.
  bool Init(HWND focusWindow, HWND deviceWindow);

  // PlayerHost. LoadProject replaces the playing project by the one at path
  // and starts its music, silent: the caller applies the stored volume
  // (ApplyStoredVolume) and picture position afterwards. On failure it answers
  // the text to show (the project error's own, or kWrongFileFormatMessage)
  // and the playing project stays.
  std::optional<std::wstring> LoadProject(const std::wstring& path) override;
  // Plays a project read elsewhere (the stand-alone player's own resources)
  // in place of the playing one, as LoadProject does; throws when its slides
  // cannot be rebuilt or its music cannot be written out, and the playing
  // project stays. Once the new scene plays it no longer throws.
  void PlayProject(PlayerProject project);
  // The play list of a scene that is about to play, as every load of either
  // player makes it: the scene's slides rebuilt, each audio entry made
  // playable from a file (embedded music written to the players' music
  // folder; music without bytes plays only from that folder),
  // then the list started from its first entry, silent: the caller applies
  // the stored volume. Throws when the slides or the music cannot be made
  // ready, and the music that played goes on; music that cannot start leaves
  // the scene without it.
  void BuildPlaylist(QN_SlideShow_Light& scene);
  // Stops the music and drops the scene: nothing plays or renders any more.
  void CloseProject();
  void SetPicturePosition(int position) override;
  // Scene music and the DirectSound primary buffer (see PrimaryBufferVolume).
  void SetVolume(int volume, bool mute) override;
  void SetIconFilter(int filter) override { iconFilter_ = filter; }
  bool AreIconsVisible() const override;
  void ToggleIcons() override;

  // IconLayerClient. Uploads between a device loss and the reset are skipped;
  // the reset makes the list view paint again.
  void UploadIconLayer(IconBitmap& bitmap, const IconBounds& bounds) override;
  void RenderStep() override;
  void SetIconsShown(bool shown) override { iconsShown_ = shown; }

  // The music graph's message (kMusicEventMessage): its queued events acted on.
  void OnMusicEvent();
  // The playing track completed: the next one of the list starts.
  void NextTrack();
  // For pausing and resuming the music with the player.
  SceneMusic& Music() { return music_; }
  // The playing scene; null before the first project.
  const QN_SlideShow_Light* Scene() const { return scene_.get(); }
  QN_SlideShow_Light* Scene() { return scene_.get(); }

  // WM_PRINTCLIENT: the back buffer under hdc's clip box copied into hdc.
  // Nothing without a live device.
  void PrintClient(HDC hdc) const;

  // What the framework's callbacks run. RenderFrame: E_FAIL without a scene.
  HRESULT RenderFrame();
  void FrameMove(double time);
  void OnLostDevice();
  void OnResetDevice();

 private:
  // Throws as ReadPlayerProject.
  void LoadProjectOrThrow(const std::wstring& path);
  void ApplyPicturePosition();
  void DrawIconLayer();

  QN_Desktop& desktop_;
  std::unique_ptr<QN_DocResManager> resources_;
  std::unique_ptr<QN_SlideShow_Light> scene_;
  std::unique_ptr<IconLayerQuad> iconLayer_;  // null on the 5.x path
  int picturePosition_ = 1;
  bool iconsShown_;
  int iconFilter_ = D3DTEXF_POINT;
  bool deviceLive_ = false;  // between Init or a reset and the next loss
  SceneMusic music_;
  ScenePlaylist playlist_{music_};
};

// DirectSound primary-buffer volume in hundredths of a decibel for the
// player's volume 0..100: −10000 when muted, else volume·50 − 5000.
long PrimaryBufferVolume(int volume, bool mute);

// The player whose device is live; null before its Init and after it is gone.
DesktopPlayer* CurrentPlayer();

// The desktop host's rectangle in screen coordinates (the player window's,
// which covers the host), read by Init: the size of the back buffer, the icon
// texture and the icon bitmap.
const RECT& HostRect();
