// Particle objects drawn through an HLSL effect instead of the fixed-function
// sprite path: glow, the electric discharge bolt, the explosion and the text.
//
// QN_FXParticleSystemCtrl adds the effect source and its compiled effect to a
// particle object; QN_BaseFXCtrl is a record layer of its own over it, with no
// fields, under which the stationary effect objects live.
//
// Record "QN_FXParticleSystemCtrl", version 1: the effect link key (string,
// int64; registered with the document first), then the "QN_BaseSpriteProp"
// record. Record "QN_BaseFXCtrl", version 1: no fields, then the
// "QN_FXParticleSystemCtrl" record.
//
// Copies share the compiled effect (each holds a reference); the document
// keeps one effect per source.
#pragma once

#include <d3dx9effect.h>

#include "QN_ParticleSystemCtrl.h"
#include "core/ComRef.h"
#include "core/QN_FileLink3.h"

class QN_FXParticleSystemCtrl : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_FXParticleSystemCtrl";
  static constexpr const wchar_t* kEffectLibrary = L"Lorvask.dll";

  QN_HLSLEffectFile effectLink;
  // Null until AcquireResources, or when the source does not compile.
  ComRef<ID3DXEffect> effect;

  QN_FXParticleSystemCtrl() = default;
  QN_FXParticleSystemCtrl(const QN_FXParticleSystemCtrl&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // The document's compiled effect for the link, in place of the previous one.
  void AcquireResources() override;

  // Names an RT_RCDATA resource of the effect library as the source.
  void UseLibraryEffect(int resourceId);

  // Selects the technique; false when the effect lacks it.
  bool SelectTechnique(const char* name) const;

  // Reads a nested "QN_FXParticleSystemCtrl" record (tag checked, version 1).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_FXParticleSystemCtrl& object);
};

class QN_BaseFXCtrl : public QN_FXParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_BaseFXCtrl";

  void Write(QN_IOF_Virtual& stream) const override;
  // Reads a nested "QN_BaseFXCtrl" record (tag checked, version 1).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_BaseFXCtrl& object);
};
