// The sprite objects of older projects as their GUID-tagged archive records
// hold them, and the function that makes the editable object for such a
// record's class GUID text. Only the legacy import meets these objects: each
// one reads its record, makes its runtime object through the wrapper of its
// particle kind (so a converted project holds only current wrappers) and is
// deleted; they can also write their records, which nothing in the editor asks
// for.
//
// Sprite record, version 11 (the version written): GUID text, int version,
// string name, uint count, file link first picture, float velocity x and y,
// spare motion value, size minimum; uint size, second size, float speed
// factor; uint kind; float alpha, uint variant, uint spare value, float pulse
// rate; float alpha again, uint colour, float spread, float change rate; uint
// strip layout, int pair (strip frames, strip rate), int pair (reserved count,
// reserved rate); two unsigned shorts (phase minimum and maximum); file link
// second picture, short blend mode; int list frame times; int count of frame
// picture file links; float angle, bool stationary, float region left, right,
// top, bottom, uint horizontal and vertical flip signs. Older versions hold a
// subset (see ReadRecord).
//
// Stationary record: its own GUID text and version 1, then the whole sprite
// record from the GUID text on.
#pragma once

#include <memory>
#include <string_view>

#include "QN_2D_Sprites_Constructor.h"

class LegacyArchive;

class QN_SpriteMediaCtrl : public QN_2D_Sprites_Constructor {
 public:
  static constexpr std::wstring_view kGuidText = L"{5509875D-3719-4DBB-A559-FA6C15B68F53}";
  static constexpr int kVersion = 11;

  QN_SpriteMediaCtrl() = default;
  ~QN_SpriteMediaCtrl() override;

  // The runtime object of the wrapper of the sprite's particle kind; kinds
  // without a wrapper take the generic conversion.
  QN_ABObj* CreateRuntimeObject() override;
  // Loading: the record from its version on (the list reader has taken the
  // GUID text). Storing: the whole record, GUID text first.
  void SerializeArchive(CArchive& archive) override;

  void ReadRecord(LegacyArchive& archive);
  void WriteRecord(LegacyArchive& archive) const;

 private:
  void ReadPictureAndSizes(LegacyArchive& archive, int version);
  void ReadLook(LegacyArchive& archive, int version);
  void ReadAnimation(LegacyArchive& archive, int version);
  void ReadPlacement(LegacyArchive& archive, int version);
  void WriteLook(LegacyArchive& archive) const;
  void WriteAnimation(LegacyArchive& archive) const;
  void WritePlacement(LegacyArchive& archive) const;
};

class QN_Stacionary2DMediaCtrl final : public QN_SpriteMediaCtrl {
 public:
  static constexpr std::wstring_view kGuidText = L"{4575E08F-68C9-445F-B64B-13B19E5662F0}";
  static constexpr int kVersion = 1;

  QN_Stacionary2DMediaCtrl() = default;
  ~QN_Stacionary2DMediaCtrl() override;

  // A placed picture (kind 7) or a flower (kind 8) through its wrapper; other
  // kinds take the generic conversion.
  QN_ABObj* CreateRuntimeObject() override;
  // Loading: version (not checked), the sprite GUID text (dropped), then the
  // sprite record from its version on.
  void SerializeArchive(CArchive& archive) override;
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return runtime; }
};

// A new editable object for a legacy record's class GUID text (the sprite, the
// 3D-in-2D array or the stationary sprite); null for any other text.
std::unique_ptr<QN_ABObj_Constructor> CreateLegacyEditorObject(std::wstring_view guidText);
