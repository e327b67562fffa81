/*
 * Loads a pattern's frames when resources are acquired and steps an animated pattern through its
 * frame times in Update. Render binds the current frame and uploads tile scale, aspect, shift and
 * a 2x2 scale-and-turn transform to a full-screen effect. frameIndex and frameStart carry the
 * animation between updates. QN_PatternBrushC writes its own header and then nests the whole
 * QN_PatternBrush record, which is read back through ReadBaseRecord.
 */
#include "QN_PatternBrush.h"

#include <d3dx9math.h>

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_PatternBrush> g_QN_PatternBrushReader(L"QN_PatternBrush");
static IOF_Virtual_ReaderT<QN_PatternBrushC> customReader(L"QN_PatternBrushC");

namespace {

// Case counts here: any other spelling is taken as a file.
bool NamesLibraryFrameSet(const qn_string& name) {
  const auto dot = name.rfind(L'.');
  // Only the part from the last dot is compared: "a.dll" matches, while "a.DLL" and a name with no
  // dot do not.
  return dot != qn_string::npos && name.compare(dot, qn_string::npos, L".dll") == 0;
}

PatternFrames FramesOf(const TextureList& list) {
  PatternFrames frames;
  // count is the number of textures, which need not equal the number of frame times.
  for (const TextureEntry& frame : list.frames) frames.textures.push_back(frame.texture);
  frames.times = list.frameTimes;
  frames.width = list.width;
  frames.height = list.height;
  frames.count = static_cast<int>(list.frames.size());
  return frames;
}

}  // namespace

QN_PatternBrush::QN_PatternBrush() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 50, 0.02f);
}

void QN_PatternBrush::AcquireResources(IDirect3DTexture9* documentMask) {
  QN_FX_Constructor::AcquireResources(documentMask);
  LoadPattern();
}

void QN_PatternBrush::LoadPattern() {
  // Earlier frames are cleared first, so a failed load leaves no frames rather than old ones.
  frames = PatternFrames{};
  frameIndex = 0;
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return;
  const TextureList* list = NamesLibraryFrameSet(pattern.Key().name) ? pattern.LoadFromModule(*manager) : nullptr;
  // Without the library, the frames that a project stored for the key still
  // show.
  if (!list) list = pattern.LoadIntoDocument(*manager);
  if (list) frames = FramesOf(*list);
}

void QN_PatternBrush::Update(double t) {
  QN_FX_Constructor::Update(t);
  const double c = EffectTime();
  // If effect time runs back before frameStart, the current frame's timing restarts from now.
  if (c < frameStart) frameStart = c;
  if (frames.times.empty()) return;
  // Brings the index back within the times if they have shrunk since the last update.
  if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= frames.times.size()) frameIndex = 0;
  // At most one frame is advanced per update. A 0.5 s frame begun at 2 s moves on once c passes
  // 2.5, and the next frame counts from that update's time.
  if (frames.times[static_cast<std::size_t>(frameIndex)] < c - frameStart) {
    frameStart = c;
    frameIndex = (frameIndex + 1) % static_cast<int>(frames.times.size());
  }
}

// A document may hold more frame times than frames: the frame index counts
// through the times, and wraps over the textures there are.
IDirect3DTexture9* QN_PatternBrush::CurrentFrame() const {
  const std::size_t count = frames.textures.size();
  if (count == 0) return nullptr;
  return frames.textures[static_cast<std::size_t>(frameIndex) % count].Get();
}

void QN_PatternBrush::Render(QN_ABRender* renderer) {
  const auto picture = RendererPictureSize(renderer);
  const float pw = static_cast<float>(frames.width);
  const float ph = static_cast<float>(frames.height);
  const float z = zoom.Scaled();
  // No pattern, or tiles without a size: nothing to lay.
  if (!effect || !picture || !(ph > 0) || !(pw > 0) || !(z > 0)) return;
  ID3DXEffect* fx = effect.Get();
  if (!frames.textures.empty()) fx->SetTexture("Pattern", CurrentFrame());
  // Tiles across the picture: a 1920 px wide picture with a 64 px pattern at zoom 1.5 gives 1920 /
  // 96 = 20.
  texScaleX = picture->width / (pw * z);
  texScaleY = picture->height / (ph * z);
  // The pattern's aspect goes to the effect as width over height, with height as 1.
  UploadFloats(fx, "scale", {pw / ph, 1.0f});
  UploadFloats(fx, "offset", {offsetX.Scaled(), offsetY.Scaled()});
  // Mirroring negates the scale on its axis before the turn.
  const float a = flipHorizontal.Value() ? -texScaleX : texScaleX;
  const float b = flipVertical.Value() ? -texScaleY : texScaleY;
  D3DXMATRIX scaling, rotation, transform;
  D3DXMatrixScaling(&scaling, a, b, 1.0f);
  D3DXMatrixRotationZ(&rotation, DegreesToRadians(directionDeg.Value()));
  D3DXMatrixMultiply(&transform, &scaling, &rotation);
  // Only the upper-left 2x2 of scaling times Z rotation is uploaded: with no mirror at 90 degrees
  // it is (0, a, -b, 0).
  UploadFloats(fx, "coord_transf", {transform._11, transform._12, transform._21, transform._22});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_PatternBrush::Clone() const {
  return std::make_unique<QN_PatternBrush>(*this);
}

void QN_PatternBrush::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // Field order must match ReadFields exactly.
  pattern.Write(stream);
  WriteFlag(stream, flipVertical);
  WriteFlag(stream, flipHorizontal);
  WriteAngle(stream, directionDeg);
  WriteScaled(stream, zoom);
  WriteScaled(stream, offsetX);
  WriteScaled(stream, offsetY);
  QN_FX_Constructor::Write(stream);
}

void QN_PatternBrush::ReadFields(QN_IOF_Virtual& stream, QN_PatternBrush& brush, int version) {
  CheckRecordVersion(stream, version, kVersion);
  brush.pattern.Read(stream);
  ReadFlag(stream, brush.flipVertical);
  ReadFlag(stream, brush.flipHorizontal);
  ReadAngle(stream, brush.directionDeg);
  // The zoom is read within 1..200 percent, so a stored zoom never lays zero tiles.
  ReadScaled(stream, brush.zoom, kZoomRange);
  ReadScaled(stream, brush.offsetX, kPercentRange);
  ReadScaled(stream, brush.offsetY, kPercentRange);
  QN_FX_Constructor::ReadBaseRecord(stream, brush);
}

void QN_PatternBrush::ReadBaseRecord(QN_IOF_Virtual& stream, QN_PatternBrush& brush) {
  // The nested header is checked against kTag, and the version found there is passed to
  // ReadFields.
  ReadFields(stream, brush, ReadNestedRecordHeader(stream, kTag, kVersion));
}

std::unique_ptr<QN_FX_Constructor> QN_PatternBrushC::Clone() const {
  return std::make_unique<QN_PatternBrushC>(*this);
}

void QN_PatternBrushC::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_PatternBrush::Write(stream);
}

void QN_PatternBrushC::ReadFields(QN_IOF_Virtual& stream, QN_PatternBrushC& brush, int version) {
  CheckRecordVersion(stream, version, kVersion);
  // The derived record holds nothing of its own beyond the nested base brush record.
  QN_PatternBrush::ReadBaseRecord(stream, brush);
}

ENGINE_READER_ANCHOR(QN_PatternBrush)
