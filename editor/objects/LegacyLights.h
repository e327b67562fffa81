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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QN_SlideMedia.h"
#include "core/QN_FileLink.h"
#include "core/SharedRef.h"
#include "objects/QN_ABObj.h"

class LegacyArchive;
class QN_DocResManager;

// The part of the record every legacy light shares.
//
// Version 2 holds the old object list (GUID-tagged sprite and 3D-in-2D
// records), whose objects become runtime objects as they are read; version 3
// holds the current object records, which wait until the whole file is read
// (their pictures and masks may live in the manager that ends the file).
// Versions 0 and 1 hold no objects.
class SlideMedia {
 public:
  static constexpr std::wstring_view kGuidText = L"{EBD7AA0F-85F6-4082-BAA5-E1FC6D2FA4BB}";
  static constexpr int kVersionLimit = 4;

  void ReadRecord(LegacyArchive& archive);
  // Every waiting object becomes a runtime object at the end of the list.
  void MakePendingObjects();
  // Every object's pixel places again from its fractions of the picture now
  // laid out.
  void SyncObjectLayout();

  // Whole seconds as the legacy editor's text fields held them.
  std::wstring fadeIn = L"1";
  std::wstring fadeOut = L"1";
  std::wstring show = L"10";
  // The slide's objects in list order (element 0 on top).
  std::vector<SharedRef<QN_ABObj>> objects;
  // Objects read but not yet made, in list order.
  std::vector<SharedRef<QN_ABObj_Constructor>> pending;

 private:
  void ReadOldObjectList(LegacyArchive& archive);
};

// A legacy light holds the engine light of its kind, made by that light's
// factory: it shows the item's picture, receives the engine records that the
// legacy record embeds and is what the legacy editor fitted to its output when
// the slide was selected. What the engine light loads comes from a resource
// manager of the legacy light's own, so that nothing of it enters the
// document: the converted slide registers its picture itself.
class AbstractLight {
 public:
  using EngineLightFactory = std::unique_ptr<QN_2D_Light> (*)();

  virtual ~AbstractLight();

  // The light kind whose editor light this one becomes.
  int Kind() const { return kind_; }

  // The record: header of the kind, the common record, the kind's settings.
  void ReadRecord(LegacyArchive& archive);
  // The oldest projects' settings (a lake's water height and wave speed);
  // other kinds have none.
  virtual void ReadFirstLayoutSettings(LegacyArchive& archive);

  // The item's picture on the engine light (a file record of its bytes and
  // name, as the engine light takes a picture).
  void SetPicture(const QN_FileLink& picture);
  // What the legacy editor did for the slide that became the selected one: the
  // engine light back on the device and fitted to the output size, then the
  // slide's objects laid out again for it.
  void Select(std::uint32_t outputWidth, std::uint32_t outputHeight);

  // A new editor slide: the editor's light of the kind showing the picture
  // (registered in the manager) with the kind's settings, the durations, and
  // the objects in reverse list order. The light's device objects are made
  // when the slide is rebuilt.
  std::unique_ptr<QN_SlideMedia> Convert(const QN_FileLink& picture, QN_DocResManager& manager) const;

  SlideMedia& Media() { return media_; }
  const SlideMedia& Media() const { return media_; }
  QN_2D_Light& EngineLight() const { return *engineLight_; }

 protected:
  // The kind's record: its class GUID text and the first version it does not
  // know; the factory of the kind's engine light.
  AbstractLight(int kind, std::wstring_view guidText, int versionLimit, EngineLightFactory makeEngineLight);

  virtual void ReadOwnFields(LegacyArchive& archive, int version) = 0;
  // The editor's light of the kind, constructed only.
  virtual std::unique_ptr<QN_2D_Light> NewLight() const = 0;
  virtual void CopySettings(QN_2D_Light& light, QN_DocResManager& manager) const = 0;

 private:
  int kind_;
  std::wstring_view guidText_;
  int versionLimit_;
  SlideMedia media_;
  // Declared before the engine light, which may hold its textures until it goes.
  std::unique_ptr<QN_DocResManager> engineResources_;
  std::unique_ptr<QN_2D_Light> engineLight_;
};

// The legacy light of a light kind (0..6); null for any other value.
std::unique_ptr<AbstractLight> CreateLegacyLight(int kind);

// A duration text as the legacy editor's number conversion read it: leading
// spaces and a sign allowed, the digits up to the first other character, 0
// when there are none. Negative values count as 0, values past the range as
// its largest.
unsigned int ParseLegacyDuration(std::wstring_view text);
