#include "LegacySlideShow.h"

#include <utility>

#include "LegacyArchive.h"
#include "core/RecordLists.h"
#include "core/StreamChecks.h"

namespace {

// The least a slide item takes: two headers (GUID text count, version), the
// light kind, an empty name, an empty picture blob.
constexpr std::size_t kMinSlideItemBytes = 2 * (4 + 4) + 4 + kMinStringBytes + kMinBlobBytes;

std::unique_ptr<AbstractLight> LegacyLightOrFail(int kind) {
  std::unique_ptr<AbstractLight> light = CreateLegacyLight(kind);
  if (!light) AfxThrowArchiveException(kBadClassCause);
  return light;
}

}  // namespace

// --- slide items -------------------------------------------------------------------

SlideItem::SlideItem(int kind, std::wstring name) : name_(std::move(name)), light_(LegacyLightOrFail(kind)) {}

void SlideItem::ReadRecord(LegacyArchive& archive) {
  archive.ReadPrologue(kGuidText, kVersionLimit);
  QN_IOF_Virtual& stream = archive.Stream();
  int kind = 0;
  stream.ReadInt(kind);
  std::unique_ptr<AbstractLight> light = LegacyLightOrFail(kind);
  stream.ReadString(name_);
  stream.ReadBlob(picture_);
  light->SetPicture(picture_);
  light->ReadRecord(archive);
  light_ = std::move(light);
}

void SlideItem::SetPicture(QN_FileLink picture) {
  picture_ = std::move(picture);
  light_->SetPicture(picture_);
}

std::unique_ptr<QN_SlideMedia> SlideItem::Convert(QN_DocResManager& manager) const {
  std::unique_ptr<QN_SlideMedia> slide = light_->Convert(picture_, manager);
  slide->name.StoreQuietly(name_);
  return slide;
}

// --- the show ------------------------------------------------------------------------

SlideShowLight::SlideShowLight() : resources_(std::make_unique<QN_DocResManager>()) {}

SlideShowLight::~SlideShowLight() = default;

std::unique_ptr<SlideShowLight> CreateSlideShowLight() { return std::make_unique<SlideShowLight>(); }

void SlideShowLight::ReadFirstLayout(CArchive& archive) {
  CurrentDocResManagerScope reading(*resources_);
  LegacyArchive legacy(archive);
  auto item = std::make_unique<SlideItem>(kLakeMirrorLight, L"Slide 1");
  item->Light().ReadFirstLayoutSettings(legacy);
  item->SetPicture(legacy.ReadBlobNameFirst());
  slides_.clear();
  audio_.clear();
  slides_.push_back(std::move(item));
  SelectFirstSlide();
}

// Any magic that is not the current one or the oldest leads here, so the
// show's class text is what makes the file a project at all: a file without
// it is not one, where a failure further on means a damaged project.
void SlideShowLight::ReadRecord(CArchive& archive) {
  CurrentDocResManagerScope reading(*resources_);
  LegacyArchive legacy(archive);
  std::wstring guidText;
  try {
    guidText = legacy.ReadGuidText();
  } catch (const CArchiveException&) {
    AfxThrowArchiveException(CArchiveException::notADocument);
  }
  if (guidText != kGuidText) AfxThrowArchiveException(CArchiveException::notADocument);
  const int version = legacy.ReadVersion(kVersionLimit);
  slides_.clear();
  audio_.clear();
  ReadSlideList(legacy);
  SelectFirstSlide();
  if (version >= 2) {
    audio_ = ReadSharedObjectList<QN_AudioFile>(legacy.Stream());
    SelectFirstSlide();
  }
  if (version >= 3) {
    std::unique_ptr<QN_DocResManager> read = QN_DocResManager::CreateFromStream(legacy.Stream());
    // The pictures of the slides and objects read so far are keys only: they
    // find their data in the manager that the file brings.
    PublishDocResManager(read.get());
    resources_ = std::move(read);
  }
  // Current object records are made only now that their data is all there.
  for (const auto& item : slides_) item->Light().Media().MakePendingObjects();
}

// The legacy editor's show was never given an output size of its own.
void SlideShowLight::SelectFirstSlide() {
  if (!slides_.empty()) slides_.front()->Light().Select(0, 0);
}

void SlideShowLight::ReadSlideList(LegacyArchive& archive) {
  const int count = ReadCount(archive.Stream(), kMinSlideItemBytes);
  std::vector<std::unique_ptr<SlideItem>> read;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<SlideItem>();
    item->ReadRecord(archive);
    read.push_back(std::move(item));
  }
  slides_ = std::move(read);
}

std::vector<SharedRef<QN_AudioFile>> SlideShowLight::ConvertAudio() const {
  std::vector<SharedRef<QN_AudioFile>> converted;
  for (const auto& entry : audio_)
    if (entry) converted.push_back(MakeShared<QN_AudioFile>(*entry));
  return converted;
}

std::vector<SharedRef<QN_SlideContainer>> SlideShowLight::ConvertSlides() const {
  CurrentDocResManagerScope converting(*resources_);
  std::vector<SharedRef<QN_SlideContainer>> converted;
  for (const auto& item : slides_)
    converted.emplace_back(std::unique_ptr<QN_SlideContainer>(item->Convert(*resources_)));
  return converted;
}

std::unique_ptr<QN_DocResManager> SlideShowLight::TakeResources() {
  std::unique_ptr<QN_DocResManager> taken = std::move(resources_);
  resources_ = std::make_unique<QN_DocResManager>();
  return taken;
}
