// A text in a box at a fixed place of the picture. The text is drawn white
// with a Direct3D font into a target of the box's size, and the target is laid
// on the box's quad through the effect (technique "Common", texture
// "Texture1"), which tints it with the quad's colour. The text waits (delay),
// fades in, holds and fades out, and then starts again, timed in milliseconds
// of real time.
//
// Record "QN_StaticTextConstructor", version 1: vertical alignment,
// horizontal alignment (ulong each), text (string), font height (ulong), font
// weight (uint), italic (ulong), face name (string), fade-in, fade-out, hold,
// delay (uint each), then the "QN_StatBaseFXCtrl" record.
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "QN_StatBaseFXCtrl.h"
#include "core/FontMediaParam.h"
#include "core/QN_String.h"
#include "render/RenderTargetPair.h"

// The text's opacity through its cycle, from the milliseconds since the cycle
// started.
struct TextTimeline {
  float delay = 0;
  float fadeIn = 0;
  float hold = 0;
  float fadeOut = 0;

  // The cycle has run out and starts again.
  bool IsOver(float elapsed) const;
  // 0 during the delay, rising through the fade-in, 1 while holding, falling
  // through the fade-out. Not defined once the cycle is over.
  float Alpha(float elapsed) const;
};

// The alpha byte of a text opacity: 255 at 1 and above, 0 at 0 and below,
// else rounded.
unsigned int TextAlphaByte(float alpha);

class QN_StaticTextConstructor : public QN_StatBaseFXCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_StaticTextConstructor";
  static constexpr int kEffectId = 99;
  // Alignments.
  static constexpr int kTop = 0, kMiddle = 1, kBottom = 2;
  static constexpr int kLeft = 0, kCentre = 1, kRight = 2;
  static constexpr int kAlignments = 3;
  // Characters of the text: what the text page's edit accepts (an edit
  // control's own limit, which the page sets). The whole text is drawn every
  // frame.
  static constexpr std::size_t kMaxTextLength = 32767;
  // The timing page's milliseconds.
  static constexpr StoredRange<unsigned int> kTimingRange{0, 20000};
  // Font heights in pixels as the font dialog gives them (negative: the
  // character height), never taller than the largest box; weights 0 to 1000.
  static constexpr StoredRange<int> kFontHeightRange{-2000, 2000};
  static constexpr StoredRange<unsigned int> kFontWeightRange{0, 1000};

  MediaParamT<int> verticalAlignment{kTop};
  MediaParamT<int> horizontalAlignment{kLeft};
  MediaParamT<qn_string> text;
  FontMediaParam font;
  // Milliseconds.
  MediaParamT<unsigned int> fadeIn{0};
  MediaParamT<unsigned int> fadeOut{0};
  MediaParamT<unsigned int> hold{0};
  MediaParamT<unsigned int> delay{0};

  QN_StaticTextConstructor();
  // Shares the font, the blank texture and the text target.
  QN_StaticTextConstructor(const QN_StaticTextConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void ResetAnimation() override { elapsed_ = 0; }
  // One frame of the cycle: the box's quad and the text's opacity.
  void UpdateParticle(Particle& particle) override;
  // The effect, the text target, the font and the text format.
  void AcquireResources() override;
  // Draws the text into the text target and hands it to the effect.
  void UpdateEffect(QN_ABRender* renderer) override;
  // The text target and the font live in the default pool.
  void LostDeviceResources() override;
  void ResetDeviceResources() override;

  // The font object made anew from the font setting (none without a device).
  void CreateTextFont();
  // The text-drawing flags of the two alignments.
  void UpdateTextFormat();
  // A new text target of the box's size (none for an empty box).
  void ResizeTextTarget();
  // The target's size for the box: the box, each side within the largest
  // texture the device makes. A larger box is drawn from a smaller target
  // stretched over it; the stored size stays as the user made it.
  static std::pair<std::uint32_t, std::uint32_t> TextTargetSize(unsigned int boxWidth, unsigned int boxHeight);

  TextTimeline Timeline() const;
  float Elapsed() const { return elapsed_; }
  float TextAlpha() const { return textAlpha_; }
  unsigned int TextFormat() const { return textFormat_; }
  ID3DXFont* Font() const { return font_.Get(); }
  // The target the text is drawn into; null while the box has none.
  IDirect3DTexture9* TextTexture() const { return textTarget_ ? textTarget_->Current() : nullptr; }

  static void ReadFields(QN_IOF_Virtual& stream, QN_StaticTextConstructor& object, int version);

 private:
  void DrawTextIntoTarget(QN_ABRender& renderer);
  // Makes the shared target's textures for the box, or leaves it empty.
  void FillTextTarget();

  // Stays null: set before drawing, it unbinds the text target from the effect.
  ComRef<IDirect3DTexture9> blankTexture_;
  ComRef<ID3DXFont> font_;
  std::shared_ptr<RenderTargetPair> textTarget_;
  unsigned int textFormat_ = 0;
  float elapsed_ = 0;
  float textAlpha_ = 1;
};
