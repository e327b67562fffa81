#include "DesktopPlayer.h"

#include <algorithm>
#include <utility>

#include "BackBufferPrint.h"
#include "MusicFiles.h"
#include "PlayerDeviceCallbacks.h"
#include "QN_Desktop.h"
#include "core/D3DDevice.h"
#include "dxut/DXUT.h"
#include "objects/SoundDevice.h"
#include "render/DrawStates.h"
#include "render/FrameStages.h"

namespace {

DesktopPlayer* g_currentPlayer = nullptr;
RECT g_hostRect{};

UINT HostWidth() { return static_cast<UINT>(g_hostRect.right - g_hostRect.left); }
UINT HostHeight() { return static_cast<UINT>(g_hostRect.bottom - g_hostRect.top); }

HRESULT StartFramework(HWND focusWindow, HWND deviceWindow) {
  RegisterPlayerCallbacks();
  HRESULT result = DXUTInit(false, false);
  if (FAILED(result)) return result;
  DXUTSetCursorSettings(true, true);
  result = DXUTSetWindow(focusWindow, deviceWindow, deviceWindow);
  if (FAILED(result)) return result;
  result = DXUTCreateDevice(true, static_cast<int>(HostWidth()), static_cast<int>(HostHeight()),
                            &IsPlayerDeviceAcceptable, &ModifyPlayerDeviceSettings);
  if (FAILED(result)) return result;
  return g_D3DDevice != nullptr && g_D3DDevice == DXUTGetD3D9Device() ? S_OK : E_FAIL;
}

// Alpha is never written to the back buffer: the window shows no alpha, and
// the icon layer's blending must not leave any behind for WM_PRINTCLIENT.
void SetDeviceStates() {
  if (g_D3DDevice == nullptr) return;
  g_D3DDevice->SetRenderState(D3DRS_COLORWRITEENABLE,
                              D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE);
}

}  // namespace

long PrimaryBufferVolume(int volume, bool mute) {
  if (mute) return DSBVOLUME_MIN;
  return static_cast<long>(std::clamp(volume, 0, 100)) * 50 - 5000;
}

DesktopPlayer* CurrentPlayer() { return g_currentPlayer; }

const RECT& HostRect() { return g_hostRect; }

DesktopPlayer::DesktopPlayer(QN_Desktop& desktop, bool useIconLayer)
    : desktop_(desktop),
      iconLayer_(useIconLayer ? std::make_unique<IconLayerQuad>() : nullptr),
      iconsShown_(useIconLayer) {}

DesktopPlayer::~DesktopPlayer() {
  music_.StopPlaying();
  if (g_currentPlayer == this) {
    g_currentPlayer = nullptr;
    desktop_.SetClient(nullptr);
  }
  playlist_.Clear();
  music_.Release();
  scene_.reset();
  iconLayer_.reset();
  resources_.reset();
}

bool DesktopPlayer::Init(HWND focusWindow, HWND deviceWindow) {
  // The program's own pictures are cached by the current manager: an empty
  // one stands in until the first project.
  if (!resources_) {
    resources_ = std::make_unique<QN_DocResManager>();
    PublishDocResManager(resources_.get());
  }
  RECT host{};
  if (!GetWindowRect(deviceWindow, &host) || IsRectEmpty(&host)) return false;
  g_hostRect = host;
  if (FAILED(StartFramework(focusWindow, deviceWindow))) {
    DXUTShutdown();
    return false;
  }
  // Without its texture the icon layer is simply missing; the next reset
  // tries again.
  if (iconLayer_) iconLayer_->CreateDeviceObjects(HostWidth(), HostHeight());
  SetDeviceStates();
  music_.Init(deviceWindow);
  deviceLive_ = true;
  g_currentPlayer = this;
  desktop_.SetClient(this);
  return true;
}

void DesktopPlayer::LoadProjectOrThrow(const std::wstring& path) { PlayProject(ReadPlayerProject(path)); }

std::optional<std::wstring> DesktopPlayer::LoadProject(const std::wstring& path) {
  try {
    LoadProjectOrThrow(path);
    return std::nullopt;
  } catch (const QN_Error& error) {
    return error.Message();
  } catch (...) {
    return std::wstring(kWrongFileFormatMessage);
  }
}

// The new manager is current once the project has been read; the new slides
// get their device objects from it and its music is written out while the old
// scene still plays. Only then the old scene and its manager go: whatever
// fails up to there leaves the old scene playing, and nothing after it can
// fail the load, so a message about the project is never shown while the new
// scene plays.
void DesktopPlayer::PlayProject(PlayerProject project) {
  try {
    BuildPlaylist(*project.scene);
  } catch (...) {
    PublishDocResManager(resources_.get());
    throw;
  }
  std::swap(project.scene, scene_);
  std::swap(project.resources, resources_);
  project.scene.reset();
  project.resources.reset();
}

// What can fail comes first, while the music before still plays. The new
// list starts silent, so that its first track never sounds at the volume of
// the scene before.
void DesktopPlayer::BuildPlaylist(QN_SlideShow_Light& scene) {
  scene.RebuildSlides();
  for (const auto& entry : scene.audio) {
    if (entry) PrepareAudioEntry(*entry, TemporaryFolder());
  }
  music_.SetDirectShowVolume(kSilentVolume);
  try {
    playlist_.Play(scene.audio);
  } catch (...) {
    playlist_.Clear();
  }
}

void DesktopPlayer::CloseProject() {
  music_.StopPlaying();
  playlist_.Clear();
  scene_.reset();
}

void DesktopPlayer::NextTrack() { playlist_.OnTrackCompleted(); }

void DesktopPlayer::OnMusicEvent() { HandleMusicEvents(music_, playlist_); }

void DesktopPlayer::SetPicturePosition(int position) {
  picturePosition_ = position;
  ApplyPicturePosition();
}

void DesktopPlayer::ApplyPicturePosition() {
  if (!scene_) return;
  for (const auto& slide : scene_->slides) {
    if (slide && slide->light) slide->light->SetPicturePosition(picturePosition_);
  }
}

void DesktopPlayer::SetVolume(int volume, bool mute) {
  music_.SetVolume(volume, mute);
  if (IDirectSoundBuffer* primary = PrimarySoundBuffer()) primary->SetVolume(PrimaryBufferVolume(volume, mute));
}

bool DesktopPlayer::AreIconsVisible() const { return desktop_.AreIconsVisible(); }

void DesktopPlayer::ToggleIcons() { desktop_.ToggleIcons(); }

void DesktopPlayer::UploadIconLayer(IconBitmap& bitmap, const IconBounds& bounds) {
  if (iconLayer_ && deviceLive_) iconLayer_->Upload(bitmap, bounds);
}

void DesktopPlayer::RenderStep() { DXUTRender3DEnvironment(); }

void DesktopPlayer::PrintClient(HDC hdc) const {
  if (deviceLive_ && g_D3DDevice != nullptr) PrintBackBuffer(*g_D3DDevice, hdc);
}

HRESULT DesktopPlayer::RenderFrame() {
  if (!scene_ || !deviceLive_ || g_D3DDevice == nullptr) return E_FAIL;
  IDirect3DDevice9& device = *g_D3DDevice;
  if (FAILED(device.BeginScene())) return S_OK;  // nothing drawn this frame
  {
    const FrameStage stage(L"clear");
    device.Clear(0, nullptr, D3DCLEAR_TARGET, kOpaqueBlack, 1.0f, 0);
  }
  scene_->Render();
  DrawIconLayer();
  device.EndScene();
  return S_OK;
}

void DesktopPlayer::DrawIconLayer() {
  if (!iconLayer_ || !iconsShown_ || !scene_->Current()) return;
  const FrameStage stage(L"icon layer");
  const SharedRef<QN_2D_Light> light = scene_->Current()->GetLightRef();
  if (light) iconLayer_->Draw(*light, iconFilter_);
}

void DesktopPlayer::FrameMove(double time) {
  if (scene_) scene_->FrameMove(time);
}

void DesktopPlayer::OnLostDevice() {
  deviceLive_ = false;
  if (iconLayer_) iconLayer_->InvalidateDeviceObjects();
  if (scene_) scene_->OnLostDevice();
}

// The new icon texture is empty: the own list view paints again and its
// paint uploads the icons.
void DesktopPlayer::OnResetDevice() {
  if (iconLayer_ && !iconLayer_->HasDeviceObjects()) iconLayer_->CreateDeviceObjects(HostWidth(), HostHeight());
  SetDeviceStates();
  if (HWND icons = desktop_.IconListWindow()) InvalidateRect(icons, nullptr, TRUE);
  if (scene_) scene_->OnResetDevice();
  deviceLive_ = true;
}
