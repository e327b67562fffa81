// Older projects, read and converted by the editor (the players refuse them).
// After the project's magic string the file holds one of two layouts:
//
//   first ("KVE v 1.0.0", "KVE v 2.0.0"): one lake-mirror slide: uint water
//     height, uint wave speed, the picture as a named blob stored name first;
//   second (any other magic): the legacy slide show record: GUID text, int
//     version (0..3); int count and that many slide item records; from
//     version 2 the play list (object stream: int count, then "QN_AudioFile"
//     records); in version 3 the document's resource manager record.
//
// A slide item record: GUID text, int version (0..1), int light kind (0..6),
// string name, the picture as a named blob stored size first, then the
// record of the legacy light of that kind (LegacyLights.h).
//
// Every count and size is checked against what the file still holds before
// anything is made for it; an unknown class GUID, a version the class does
// not know or a light kind outside 0..6 ends the read with the archive's
// badClass. A read builds the whole show aside: a failure leaves nothing of
// it behind, and the manager that was current before is current again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LegacyLights.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "core/QN_FileLink.h"
#include "core/SharedRef.h"
#include "mfc/Archive.h"
#include "render/QN_SlideContainer.h"

class SlideItem {
 public:
  static constexpr std::wstring_view kGuidText = L"{A5BFFE60-97AA-4859-AFC7-6507CDBEE0AC}";
  static constexpr int kVersionLimit = 2;

  SlideItem() = default;
  // An item of the kind with its legacy light and no picture; a kind that
  // names no light fails with the archive's badClass.
  SlideItem(int kind, std::wstring name);

  void ReadRecord(LegacyArchive& archive);
  // The editor slide that the item becomes, named as the item.
  std::unique_ptr<QN_SlideMedia> Convert(QN_DocResManager& manager) const;

  int Kind() const { return light_ ? light_->Kind() : -1; }
  const std::wstring& Name() const { return name_; }
  const QN_FileLink& Picture() const { return picture_; }
  // The picture, shown by the item's legacy light as well.
  void SetPicture(QN_FileLink picture);
  AbstractLight& Light() { return *light_; }

 private:
  std::wstring name_;
  QN_FileLink picture_;
  std::unique_ptr<AbstractLight> light_;
};

class SlideShowLight {
 public:
  static constexpr std::wstring_view kGuidText = L"{06545D1B-597B-4B32-8617-611AD97401D9}";
  static constexpr int kVersionLimit = 4;

  // An empty show with a new, empty resource manager.
  SlideShowLight();
  ~SlideShowLight();
  SlideShowLight(const SlideShowLight&) = delete;
  SlideShowLight& operator=(const SlideShowLight&) = delete;

  // The layout after the magic string; the show's manager is the current one
  // while it reads.
  void ReadFirstLayout(CArchive& archive);
  void ReadRecord(CArchive& archive);

  // Copies of the music entries, in order.
  std::vector<SharedRef<QN_AudioFile>> ConvertAudio() const;
  // One editor slide per item, in order; their pictures and images are
  // registered in the show's manager, which is current meanwhile.
  std::vector<SharedRef<QN_SlideContainer>> ConvertSlides() const;

  // The manager that the converted slides' pictures live in; it leaves the show.
  std::unique_ptr<QN_DocResManager> TakeResources();
  QN_DocResManager& Resources() { return *resources_; }

  const std::vector<std::unique_ptr<SlideItem>>& Slides() const { return slides_; }
  const std::vector<SharedRef<QN_AudioFile>>& Audio() const { return audio_; }

 private:
  void ReadSlideList(LegacyArchive& archive);
  // What selecting the first slide did in the legacy editor (AbstractLight::Select).
  void SelectFirstSlide();

  std::vector<std::unique_ptr<SlideItem>> slides_;
  std::vector<SharedRef<QN_AudioFile>> audio_;
  std::unique_ptr<QN_DocResManager> resources_;
};

std::unique_ptr<SlideShowLight> CreateSlideShowLight();
