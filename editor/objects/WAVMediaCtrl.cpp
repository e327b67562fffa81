#include "WAVMediaCtrl.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

static IOF_OverrideVirtualReader<WAVMediaCtrl, QN_WAV_Constructor> reader(L"QN_WAV_Constructor");

WAVMediaCtrl::WAVMediaCtrl(const QN_WAV_Constructor& engine) : QN_WAV_Constructor(engine) {
  using Binder = QN_FunLightCtrl2<WAVMediaCtrl>;
  Binder::Create(*binders_, &QN_WAV_Constructor::ApplyVolume, volume);
  Binder::Create(*binders_, &QN_WAV_Constructor::ApplyPan, pan);
}

WAVMediaCtrl::~WAVMediaCtrl() { binders_.reset(); }

std::unique_ptr<QN_Sound_Ctrl> WAVMediaCtrl::Clone() const {
  return CloneWrapper<WAVMediaCtrl>(static_cast<const QN_WAV_Constructor&>(*this));
}

EDITOR_READER_ANCHOR(WAVMediaCtrl)
