/*
 * Builds project file bytes for one slide that shows one picture. PictureProjectOf enters the
 * picture in a resource table under a key, points the slide's 2D light at that key and lets the
 * caller's callback add to the root, for example music. It then writes root and table through an
 * archive and swaps the leading magic bytes for the given magic. The two offset functions give
 * byte positions inside that output: the root record's start, and the first byte past the root
 * record's header.
 */
#include "PlayerTestProjects.h"

#include <functional>

#include "ResourceTestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "core/SharedRef.h"
#include "render/QN_2D_Light.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_SlideShow_Light.h"

namespace {

Bytes PictureProjectOf(const QN_FileLink& picture, const std::wstring& magic,
                       const std::function<void(QN_SlideShow_Light&)>& complete) {
  // The slide and the resource table must use this same key, or the light's picture would not
  // resolve.
  const ResourceKey key{picture.Name(), 1700000000};
  QN_DocResManager resources;
  resources.Table().workingSet[key] = {ResourceFileLink{picture, 0, L""}};
  QN_SlideShow_Light root;
  auto slide = MakeShared<QN_SlideContainer>();
  slide->light = MakeShared<QN_2D_Light>();
  slide->light->picture.AssignKey(key);
  root.slides.push_back(slide);
  complete(root);
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, root, resources); });
  // The first RootRecordOffset bytes of the archive are dropped and the given magic put in their
  // place. The rest of the file stays the same, and the magic may differ in length from
  // kProjectMagic.
  return StringBytes(magic) + Bytes(written.begin() + static_cast<std::ptrdiff_t>(RootRecordOffset()), written.end());
}

Bytes SolidPictureProjectOf(std::uint32_t rgb, const std::wstring& magic,
                            const std::function<void(QN_SlideShow_Light&)>& complete) {
  return PictureProjectOf(QN_FileLink(L"C:\\pictures\\solid.bmp", MakeSolidBmp(32, 24, rgb)), magic, complete);
}

}  // namespace

Bytes SolidPictureProject(std::uint32_t rgb, const std::wstring& magic) {
  return SolidPictureProjectOf(rgb, magic, [](QN_SlideShow_Light&) {});
}

Bytes SolidPictureProjectWithMusic(std::uint32_t rgb, const std::wstring& musicPath, const Bytes& music) {
  const CarriedMusic entry{musicPath, music};
  // The one-element span points at a local that lives until the call returns, which is long enough
  // because the bytes are built inside the call.
  return SolidPictureProjectWithMusic(rgb, std::span(&entry, 1));
}

Bytes SolidPictureProjectWithMusic(std::uint32_t rgb, std::span<const CarriedMusic> music) {
  return SolidPictureProjectOf(rgb, kProjectMagic, [&](QN_SlideShow_Light& root) {
    for (const CarriedMusic& entry : music)
      root.audio.push_back(MakeShared<QN_AudioFile>(L"music", QN_FileLink(entry.recordedPath, entry.bytes)));
  });
}

Bytes PictureFileProject(const std::wstring& picturePath) {
  return PictureProjectOf(QN_FileLink(picturePath), kProjectMagic, [](QN_SlideShow_Light&) {});
}

std::size_t RootRecordOffset() { return StringBytes(kProjectMagic).size(); }

std::size_t SlideCountOffset() {
  // Adds the size of the root record's header, built from its class name and version, to the root
  // record's start.
  return RootRecordOffset() + RecordHeaderBytes(L"QN_SlideShow_Light", QN_SlideShow_Light::kVersion).size();
}
