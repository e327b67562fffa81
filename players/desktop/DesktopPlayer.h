// The render host of the players: it turns the player window into a Direct3D 9
// surface through the sample framework, owns the loaded scene and the project's
// resource manager, draws the desktop icons over the scene and keeps the
// scene's music moving.
//
// One instance per program. Its device callbacks reach it through
// CurrentPlayer(), set while its device is live.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <memory>
#include <optional>
#include <string>

#include "IconLayerClient.h"
#include "PlayerHost.h"
#include "SceneMusic.h"
#include "ScenePlaylist.h"
#include "core/ComRef.h"
#include "core/QN_DocResManager.h"
#include "core/QN_String.h"
#include "render/QN_SimpleMesh.h"
#include "render/QN_SlideShow_Light.h"
#include "render/VertexFormats.h"

// A project the player cannot play, with the text to show.
class QN_Error {
 public:
  explicit QN_Error(qn_string message) : message_(std::move(message)) {}
  const qn_string& Message() const { return message_; }

 private:
  qn_string message_;
};

// Thrown (as a plain integer) when the project file cannot be opened.
inline constexpr unsigned int kProjectOpenError = 0x8200000B;

inline constexpr wchar_t kOutdatedFormatMessage[] =
    L"Cannot open file: Outdated file format.\nPlease resave the project file with Tamsique 2.5.9";

// A loaded project: the scene and the resources its links use.
struct PlayerProject {
  std::unique_ptr<QN_SlideShow_Light> scene;
  std::unique_ptr<QN_DocResManager> resources;
};

// Reads a project file. Throws kProjectOpenError when it cannot be opened,
// QN_Error for an outdated magic, and the readers' own errors for a damaged
// file; nothing is published then.
PlayerProject ReadPlayerProject(const std::wstring& path);

class DesktopPlayer final : public PlayerHost, public IconLayerClient {
 public:
  // useIconLayer: the icons are drawn over the scene (every Windows version
  // but 5.x).
  explicit DesktopPlayer(bool useIconLayer);
  ~DesktopPlayer() override;
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;

  // The device over `deviceWindow`, host-sized; false when any step fails.
  bool Init(HWND focusWindow, HWND deviceWindow);

  // Replaces the scene by the project at path and starts its music (silent
  // until the volume is applied). Throws as ReadPlayerProject; the playing
  // project stays then.
  void LoadProjectOrThrow(const std::wstring& path);
  void BuildPlaylist();
  void NextTrack();
  // One graph event read and acted on (the WM_APP message).
  void OnMusicEvent();

  // PlayerHost.
  std::optional<std::wstring> LoadProject(const std::wstring& path) override;
  void SetPicturePosition(int position) override;
  void SetVolume(int volume, bool mute) override;
  void SetIconFilter(int filter) override { iconFilter_ = filter; }
  bool AreIconsVisible() const override;
  void ToggleIcons() override;

  // IconLayerClient.
  void UploadIconLayer(IconBitmap& bitmap, const IconBounds& bounds) override;
  void RenderStep() override;
  void SetIconsShown(bool shown) override { iconsShown_ = shown; }

  // WM_PRINTCLIENT: the back buffer's clip box of hdc copied into hdc.
  void PrintClient(HDC hdc);

  HRESULT RenderFrame();
  void OnResetDevice();
  void OnLostDevice();
  void FrameMove(double time);

  QN_SlideShow_Light* Scene() const { return scene_.get(); }
  bool IconsShown() const { return iconsShown_; }
  int IconFilter() const { return iconFilter_; }
  int PicturePosition() const { return picturePosition_; }
  IDirect3DTexture9* IconTexture() const { return iconTexture_.Get(); }
  SceneMusic& Music() { return music_; }
  const ScenePlaylist& Playlist() const { return playlist_; }

 private:
  void RecreateIconTexture();

  std::unique_ptr<QN_SlideShow_Light> scene_;
  std::unique_ptr<QN_DocResManager> resources_;
  std::unique_ptr<TexturedQuad<DX_V::RHWPCT>> iconQuad_;
  ComRef<IDirect3DTexture9> iconTexture_;
  int picturePosition_ = 1;
  bool iconsShown_;
  int iconFilter_ = D3DTEXF_POINT;
  SceneMusic music_;
  ScenePlaylist playlist_{music_};
};

// The player whose device is live; null before Init and after destruction.
DesktopPlayer* CurrentPlayer();

// The desktop host's rectangle in screen coordinates, read by Init.
const RECT& HostRect();
