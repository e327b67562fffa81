/*
 * Text is drawn into its own render target and shown through the stationary effect's quad. Each
 * update places the quad and runs a cycle of delay, fade in, hold and fade out, which starts over
 * when it ends. The cycle's opacity becomes the text's alpha when the text is drawn into the
 * target, just before the effect's texture is set. The target and font are made in
 * AcquireResources and are let go and remade around a lost device.
 */
#include "QN_StaticTextConstructor.h"

#include <algorithm>
#include <initializer_list>

#include "EffectFields.h"
#include "core/D3DDevice.h"
#include "core/ObjectRecord.h"
#include "core/ParamRecord.h"
#include "core/PlayPhase.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "ParticleOps.h"
#include "render/QN_ABRender.h"
#include "render/ScreenLayout.h"

static IOF_Virtual_ReaderT<QN_StaticTextConstructor> g_QN_StaticTextConstructorReader(L"QN_StaticTextConstructor");

namespace {

void WriteFont(QN_IOF_Virtual& stream, const FontDescription& font) {
  // Height and italic are written as ulongs and weight as a uint, followed by the face; ReadFont
  // reads them in the same order.
  stream.WriteULong(static_cast<unsigned long>(font.height));
  stream.WriteUInt(static_cast<unsigned int>(font.weight));
  stream.WriteULong(font.italic ? 1ul : 0ul);
  stream.WriteString(font.face);
}

FontDescription ReadFont(QN_IOF_Virtual& stream) {
  FontDescription font;
  unsigned long value = 0;
  unsigned int weight = 0;
  stream.ReadULong(value);
  // Height and weight are held to their ranges, and any nonzero italic word counts as italic.
  font.height = QN_StaticTextConstructor::kFontHeightRange.Hold(static_cast<int>(value));
  stream.ReadUInt(weight);
  font.weight = static_cast<int>(QN_StaticTextConstructor::kFontWeightRange.Hold(weight));
  stream.ReadULong(value);
  font.italic = value != 0;
  stream.ReadString(font.face);
  return font;
}

}  // namespace

// --- the cycle ---------------------------------------------------------------------

bool TextTimeline::IsOver(float elapsed) const { return !(elapsed < delay + fadeIn + hold + fadeOut); }

float TextTimeline::Alpha(float elapsed) const {
  // With delay 500, fade in 1000, hold 2000 and fade out 1000, an elapsed time of 1000 gives 0.5,
  // 2500 gives 1 and 4000 gives 0.5. With a zero fade in, that branch is never taken, so nothing
  // is divided by it.
  if (elapsed < delay) return 0.0f;
  if (elapsed < delay + fadeIn) return (elapsed - delay) / fadeIn;
  if (elapsed < delay + fadeIn + hold) return 1.0f;
  return 1.0f - (elapsed - delay - fadeIn - hold) / fadeOut;
}

unsigned int TextAlphaByte(float alpha) {
  // Rounds to the nearest step: 0.5 gives 128, and anything not above 0, NaN included, gives 0.
  if (alpha >= 1.0f) return 255;
  if (!(alpha > 0.0f)) return 0;
  return static_cast<unsigned int>(alpha * 255.0f + 0.5f);
}

// --- the object ------------------------------------------------------------------------

QN_StaticTextConstructor::QN_StaticTextConstructor() { colour.StoreQuietly(0x0000FFul); }

std::unique_ptr<QN_BaseSpriteProp> QN_StaticTextConstructor::Clone() const {
  return std::make_unique<QN_StaticTextConstructor>(*this);
}

TextTimeline QN_StaticTextConstructor::Timeline() const {
  // The braces follow TextTimeline's member order: delay, fade in, hold, fade out.
  return {static_cast<float>(delay.Value()), static_cast<float>(fadeIn.Value()), static_cast<float>(hold.Value()),
          static_cast<float>(fadeOut.Value())};
}

// When the cycle runs out the opacity keeps its value for this frame.
void QN_StaticTextConstructor::UpdateParticle(Particle& particle) {
  particle.position = position.Value();
  particle.halfWidth = static_cast<float>(width.Value()) * 0.5f;
  particle.halfHeight = static_cast<float>(height.Value()) * 0.5f;
  // The step is scaled by kMillisecondsPerSecond so that elapsed_ counts on the same scale as the
  // timing parameters.
  elapsed_ += rawStep * kMillisecondsPerSecond;
  const TextTimeline timeline = Timeline();
  if (timeline.IsOver(elapsed_))
    elapsed_ = 0;
  else
    textAlpha_ = timeline.Alpha(elapsed_);
  ComputeParticleColor(*this, particle);
}

void QN_StaticTextConstructor::AcquireResources() {
  // The base places the object first; the target then takes its size from width and height.
  QN_StatBaseFXCtrl::AcquireResources();
  ResizeTextTarget();
  CreateTextFont();
  UpdateTextFormat();
}

void QN_StaticTextConstructor::ResizeTextTarget() {
  // A new pair is made, so this object stops sharing the target it was copied with.
  textTarget_ = std::make_shared<RenderTargetPair>();
  FillTextTarget();
}

std::pair<std::uint32_t, std::uint32_t> QN_StaticTextConstructor::TextTargetSize(unsigned int boxWidth,
                                                                                  unsigned int boxHeight) {
  D3DCAPS9 caps{};
  // Without a device or its caps, the box size is used as it is. Otherwise each side is cut to the
  // largest texture side, so a 5000 by 300 box with a 4096 limit gives 4096 by 300.
  if (!g_D3DDevice || FAILED(g_D3DDevice->GetDeviceCaps(&caps))) return {boxWidth, boxHeight};
  return {std::min<std::uint32_t>(boxWidth, caps.MaxTextureWidth),
          std::min<std::uint32_t>(boxHeight, caps.MaxTextureHeight)};
}

void QN_StaticTextConstructor::FillTextTarget() {
  const auto [targetWidth, targetHeight] = TextTargetSize(width.Value(), height.Value());
  // A zero side or a failed Create leaves the target invalidated.
  if (targetWidth == 0 || targetHeight == 0 || !textTarget_->Create(targetWidth, targetHeight))
    textTarget_->Invalidate();
}

void QN_StaticTextConstructor::CreateTextFont() {
  // The font is released first, so a failed create or a missing device leaves no font behind.
  font_.Reset();
  if (!g_D3DDevice) return;
  const FontDescription& f = font.Value();
  ID3DXFont* made = nullptr;
  if (SUCCEEDED(D3DXCreateFontW(g_D3DDevice, f.height, 0, static_cast<UINT>(f.weight), 1, f.italic ? TRUE : FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, f.face.c_str(), &made)))
    font_ = ComRef<ID3DXFont>::Adopt(made);
}

// The target is shared with the clones of this object, so it is emptied and
// refilled in place rather than replaced.
void QN_StaticTextConstructor::LostDeviceResources() {
  if (textTarget_) textTarget_->Invalidate();
  if (font_) font_->OnLostDevice();
}

void QN_StaticTextConstructor::ResetDeviceResources() {
  // The font is restored first, then the target is remade at the current box size.
  if (font_) font_->OnResetDevice();
  if (textTarget_) FillTextTarget();
}

void QN_StaticTextConstructor::UpdateTextFormat() {
  switch (horizontalAlignment.Value()) {
    case kCentre: textFormat_ = DT_CENTER; break;
    case kRight: textFormat_ = DT_RIGHT; break;
    // Any other horizontal value draws left-aligned, and a top alignment adds no flag.
    default: textFormat_ = DT_LEFT; break;
  }
  if (verticalAlignment.Value() == kMiddle) textFormat_ |= DT_VCENTER;
  if (verticalAlignment.Value() == kBottom) textFormat_ |= DT_BOTTOM;
}

void QN_StaticTextConstructor::UpdateEffect(QN_ABRender* renderer) {
  if (!TextTexture() || !renderer || !SelectTechnique("Common")) return;
  // A blank texture stands in while the text is drawn, so the target is not also bound for
  // sampling while it is being drawn into.
  effect->SetTexture("Texture1", blankTexture_.Get());
  DrawTextIntoTarget(*renderer);
  SelectTechnique("Common");
  // The freshly drawn target becomes the effect's texture.
  effect->SetTexture("Texture1", TextTexture());
}

// A font that could not be made leaves the target cleared.
void QN_StaticTextConstructor::DrawTextIntoTarget(QN_ABRender& renderer) {
  RenderTargetPair& target = *textTarget_;
  // A failed Begin returns before the view is pushed, so End and PopViewSize are paired only with
  // a successful Begin.
  if (!target.Begin()) return;
  renderer.PushViewSize(target, kRenderTargetStretch);
  // The target is cleared to transparent black every time, so old text never lingers.
  if (g_D3DDevice) g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
  if (font_ && !text.Value().empty()) {
    RECT box{0, 0, static_cast<LONG>(target.Width()), static_cast<LONG>(target.Height())};
    // The text is white with the cycle's opacity as its alpha, so 0.5 gives 0x80FFFFFF; the -1 has
    // the text measured up to its end.
    const D3DCOLOR colour = (static_cast<D3DCOLOR>(TextAlphaByte(textAlpha_)) << 24) | 0xFFFFFFu;
    font_->DrawTextW(nullptr, text.Value().c_str(), -1, &box, textFormat_, colour);
  }
  target.End();
  renderer.PopViewSize();
}

void QN_StaticTextConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // The field order here must match ReadFields: alignments, text, font, fade in, fade out, hold,
  // delay, and then the base record.
  stream.WriteULong(static_cast<unsigned long>(verticalAlignment.Value()));
  stream.WriteULong(static_cast<unsigned long>(horizontalAlignment.Value()));
  stream.WriteString(text.Value());
  WriteFont(stream, font.Value());
  WriteParamValue(stream, fadeIn);
  WriteParamValue(stream, fadeOut);
  WriteParamValue(stream, hold);
  WriteParamValue(stream, delay);
  QN_StatBaseFXCtrl::Write(stream);
}

void QN_StaticTextConstructor::ReadFields(QN_IOF_Virtual& stream, QN_StaticTextConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  // Each alignment is read against kAlignments, with kTop or kLeft given as its default.
  ReadChoice(stream, object.verticalAlignment, kAlignments, kTop);
  ReadChoice(stream, object.horizontalAlignment, kAlignments, kLeft);
  qn_string text;
  stream.ReadString(text);
  // Text longer than kMaxTextLength is cut to that many string units.
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  object.text.StoreQuietly(text);
  object.font.StoreQuietly(ReadFont(stream));
  // The timings are read in the same order Write uses, each held to kTimingRange.
  for (MediaParamT<unsigned int>* param : {&object.fadeIn, &object.fadeOut, &object.hold, &object.delay})
    ReadParamValue(stream, *param, kTimingRange);
  QN_StatBaseFXCtrl::ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_StaticTextConstructor)
