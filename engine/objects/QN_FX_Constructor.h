// Full-screen effects: a scene object that redraws the slide's picture through
// an HLSL effect, limited by a painted mask and, when asked, taking the image
// drawn so far as its input. QN_FX_Constructor is the base of every effect
// class; QN_BrushObj is the runtime object of every effect.
//
// Contract with every effect source: techniques "Main" (over the background
// picture only) and "MainFX" (over the whole image drawn so far), parameters
// "Scale" (float2: picture aspect / scale, 1 / scale), "Mask" and "Background"
// (textures), plus the parameters of each effect class.
//
// Record "QN_FX_Constructor", version 2: speed UI value (uint), use-background
// (ulong), mask key (GUID text, name, flag), effect link key (string, int64),
// scale UI value (uint; not in version 1), then the "QN_ABObj_Constructor"
// record. Writing first stores the mask as the key's picture in the document.
//
// Copies share the compiled effect and the mask texture (each holds a
// reference). The effect itself is shared per source by the document, which
// also takes it through device loss and reset.
#pragma once

#include <d3d9.h>
#include <d3dx9effect.h>

#include <memory>

#include "QN_ABObj.h"
#include "core/ComRef.h"
#include "core/MediaParamT.h"
#include "core/MediaSpeedParam.h"
#include "core/StoredRange.h"
#include "core/QN_FileLink3.h"
#include "core/ResourceKey.h"
#include "core/UINTSclaleTo.h"

class QN_FX_Constructor : public QN_ABObj_Constructor {
 public:
  // The waves, underwater and radial-wave effects take a phase in radians
  // that grows by this much per unit of effect time.
  static constexpr double kWavePhaseRate = 0.08;
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_FX_Constructor";
  static constexpr const wchar_t* kEffectLibrary = L"Lorvask.dll";

  // The effect's clock; each class sets its own default speed.
  // The widest speed and scale that an effect page offers; a scale of 0
  // would divide the picture by zero.
  static constexpr StoredRange<unsigned int> kSpeedRange{0, 200};
  static constexpr StoredRange<unsigned int> kScaleRange{1, 100};

  MediaSpeedParam speed{0, 1.0f, 0.0f};
  // 0: over the background picture only; 1: over the whole image drawn so far.
  MediaParamT<int> useBackground{0};
  // The effect source; each class names its resource in the effect library.
  QN_HLSLEffectFile effectLink;
  // 1.0 at UI value 50.
  UINTSclaleTo<float> scale{50, 0.02f, 0.0f};
  // The mask's identity in the document's mask table: a new GUID per object.
  MaskKey maskKey;
  ComRef<IDirect3DTexture9> maskTexture;
  ComRef<ID3DXEffect> effect;

  QN_FX_Constructor();
  QN_FX_Constructor(const QN_FX_Constructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // A QN_BrushObj over a clone, which takes the document's mask and the effect.
  QN_ABObj* CreateRuntimeObject() override;
  // A new mask GUID and no mask, so that objects made from one template never
  // share a mask.
  void RenewIdentity() override;

  // The effect from the document, then the document's mask.
  virtual void AcquireResources(IDirect3DTexture9* documentMask);
  // The editor draws its mask-painting overlay here.
  virtual void DrawEditHandles(QN_ABRender* renderer);
  // The mask that drawing and saving use (borrowed); the editor's wrappers
  // return their painter's live mask.
  virtual IDirect3DTexture9* GetMaskTexture() const;
  // Advances the effect clock to scene time t (seconds).
  virtual void Update(double t);
  // Each class uploads its own parameters and ends with DrawFullScreen.
  virtual void Render(QN_ABRender* renderer) = 0;
  virtual void SetMaskTexture(IDirect3DTexture9* texture);
  virtual std::unique_ptr<QN_FX_Constructor> Clone() const = 0;

  // The shared parameters, then the picture quad with every pass of the
  // technique. Nothing is drawn without an effect, a technique, a picture, a
  // quad buffer, a usable scale or, over the whole scene, the scene texture.
  void DrawFullScreen(QN_ABRender* renderer);

  // The effect clock's value: a double that only a phase wrapped to its
  // period may leave as a float.
  double EffectTime() const { return speed.ClockTime(); }
  void SetPlayedTime(double seconds) override { speed.SetPlayedTime(seconds); }

  // Reads the nested "QN_FX_Constructor" record (tag checked, versions 1-2).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_FX_Constructor& fx);

 protected:
  // Each class's constructor names its source: an RT_RCDATA resource of the
  // effect library.
  void UseLibraryEffect(int resourceId);
};

class QN_BrushObj : public QN_ABObj {
 public:
  // Takes the clone, looks up its mask in the document and lets it acquire
  // its resources.
  explicit QN_BrushObj(std::unique_ptr<QN_FX_Constructor> fx);

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;
  void Update(double t) override;
  void SyncLayout() override;
  // The owner's use-background setting.
  bool NeedsSceneTexture() override;

  QN_FX_Constructor* Effect() const { return fx_; }

 private:
  QN_FX_Constructor* fx_;  // the owner, typed; the base owns it
};
