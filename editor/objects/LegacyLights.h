// The lights of older projects' slides as their GUID-tagged records hold
// them, and their conversion into the editor's slide with the editor's light
// of the same kind. Only the legacy import meets these classes: a legacy
// light is made, reads its record, converts itself and is deleted.
//
// A legacy light record: GUID text of its kind, int version, the common
// record (SlideMedia: the three durations as texts and the slide's objects),
// then the kind's own settings. Values that an older version does not carry
// keep the defaults that the legacy editor had.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QN_SlideMedia.h"
#include "core/QN_FileLink.h"
#include "core/SharedRef.h"

class LegacyArchive;
class QN_ABObj_Constructor;
class QN_DocResManager;

// The part of the record every legacy light shares.
//
// Version 2 holds the old object list (GUID-tagged sprite and 3D-in-2D
// records), version 3 the current object records; versions 0 and 1 hold no
// objects.
class SlideMedia {
 public:
  static constexpr std::wstring_view kGuidText = L"{EBD7AA0F-85F6-4082-BAA5-E1FC6D2FA4BB}";
  static constexpr int kVersionLimit = 4;

  void ReadRecord(LegacyArchive& archive);

  // Whole seconds as the legacy editor's text fields held them.
  std::wstring fadeIn = L"1";
  std::wstring fadeOut = L"1";
  std::wstring show = L"10";
  // The slide's editable objects in list order (element 0 on top).
  std::vector<SharedRef<QN_ABObj_Constructor>> objects;

 private:
  void ReadOldObjectList(LegacyArchive& archive);
};

class AbstractLight {
 public:
  virtual ~AbstractLight();

  // The light kind whose editor light this one becomes.
  int Kind() const { return kind_; }

  // The record: header of the kind, the common record, the kind's settings.
  void ReadRecord(LegacyArchive& archive);
  // The oldest projects' settings (a lake's water height and wave speed);
  // other kinds have none.
  virtual void ReadFirstLayoutSettings(LegacyArchive& archive);

  // A new editor slide: the editor's light of the kind showing the picture
  // (registered in the manager) with the kind's settings, the durations, and
  // the objects in reverse list order. The light's device objects are made
  // when the slide is rebuilt.
  std::unique_ptr<QN_SlideMedia> Convert(const QN_FileLink& picture, QN_DocResManager& manager) const;

  SlideMedia& Media() { return media_; }
  const SlideMedia& Media() const { return media_; }

 protected:
  // The kind's record: its class GUID text and the first version it does not
  // know.
  AbstractLight(int kind, std::wstring_view guidText, int versionLimit)
      : kind_(kind), guidText_(guidText), versionLimit_(versionLimit) {}

  virtual void ReadOwnFields(LegacyArchive& archive, int version) = 0;
  // The editor's light of the kind, constructed only.
  virtual std::unique_ptr<QN_2D_Light> NewLight() const = 0;
  virtual void CopySettings(QN_2D_Light& light, QN_DocResManager& manager) const = 0;

 private:
  int kind_;
  std::wstring_view guidText_;
  int versionLimit_;
  SlideMedia media_;
};

// The legacy light of a light kind (0..6); null for any other value.
std::unique_ptr<AbstractLight> CreateLegacyLight(int kind);

// A duration text as the legacy editor's number conversion read it: leading
// spaces and a sign allowed, the digits up to the first other character, 0
// when there are none. Negative values count as 0, values past the range as
// its largest.
unsigned int ParseLegacyDuration(std::wstring_view text);
