#include "PlayerTestProjects.h"

#include "ResourceTestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/SharedRef.h"
#include "render/QN_2D_Light.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_SlideShow_Light.h"

Bytes SolidPictureProject(std::uint32_t rgb, const std::wstring& magic) {
  const ResourceKey key{L"C:\\pictures\\solid.bmp", 1700000000};
  QN_DocResManager resources;
  resources.Table().workingSet[key] = {ResourceFileLink{QN_FileLink(key.name, MakeSolidBmp(32, 24, rgb)), 0, L""}};
  QN_SlideShow_Light root;
  auto slide = MakeShared<QN_SlideContainer>();
  slide->light = MakeShared<QN_2D_Light>();
  slide->light->picture.AssignKey(key);
  root.slides.push_back(slide);
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, root, resources); });
  return StringBytes(magic) + Bytes(written.begin() + static_cast<std::ptrdiff_t>(RootRecordOffset()), written.end());
}

std::size_t RootRecordOffset() { return StringBytes(kProjectMagic).size(); }

std::size_t SlideCountOffset() {
  return RootRecordOffset() + RecordHeaderBytes(L"QN_SlideShow_Light", QN_SlideShow_Light::kVersion).size();
}
