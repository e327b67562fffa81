/*
 * Saves a scene root to bytes and loads bytes into one, by running SerializeProject over an MFC
 * archive on a temporary file. It also lends the tests a player's reader registries.
 * PlayerRegistries copies the slide, light and object registries when built, points the engine
 * tags at static engine readers, and copies the saved registries back when destroyed, so the
 * player's view lasts only as long as one instance. ReadAsPlayer and StoredMasks read under such
 * an instance and publish the previously current resource manager again afterwards. The fixture
 * links the editor's readers when built and clears the current manager when destroyed.
 */
#include "SceneRootTestSupport.h"

#include "EditorReaders.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "mfc/File.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_WaterRingLight.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_FireFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"

namespace {

// Engine readers made after the editor's registered: they register nothing
// themselves (their classes' flags are set), the scope puts them in place.
template <class C, class F>
IOF_Virtual_ReaderII<F>* EngineReaderOf() {
  // There is one static reader per class and base-type pair, made on first use and kept for the
  // program's life, so a registry can keep its address after this returns.
  static IOF_Virtual_ReaderT_II<C, F> reader(C::kTag);
  return &reader;
}

}  // namespace

Bytes SaveProjectBytes(QN_SlideShow_Media& root) {
  const TempFile file;
  {
    CFile out(file.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&out, CArchive::store);
    SerializeProject(archive, root);
    archive.Close();
  }
  return ReadFileBytes(file.Path());
}

void LoadProjectBytes(QN_SlideShow_Media& root, const Bytes& bytes, const LegacyProjectReader& legacy) {
  // The bytes go through a temporary file because the archive reads from a CFile.
  const TempFile file(bytes);
  CFile in(file.Path().c_str(), CFile::modeRead);
  CArchive archive(&in, CArchive::load);
  SerializeProject(archive, root, legacy);
}

// The members copy all three registries before the body overwrites entries. Tags not assigned here
// keep the editor's readers while the instance lives.
PlayerRegistries::PlayerRegistries()
    : slides_(GetSlideReaderRegistry()),
      lights_(GetLightReaderRegistry()),
      objects_(RegistryOf<QN_ABObj_Constructor>()) {
  GetSlideReaderRegistry()[QN_SlideContainer::kTag] = EngineReaderOf<QN_SlideContainer, QN_SlideContainer>();
  auto& lights = GetLightReaderRegistry();
  lights[QN_FlameLight::kTag] = EngineReaderOf<QN_FlameLight, QN_2D_Light>();
  lights[QN_GlassBallLight::kTag] = EngineReaderOf<QN_GlassBallLight, QN_2D_Light>();
  lights[QN_MatrixCodeLight::kTag] = EngineReaderOf<QN_MatrixCodeLight, QN_2D_Light>();
  lights[FakeUndervater::kTag] = EngineReaderOf<FakeUndervater, QN_2D_Light>();
  lights[FakeLake2D::kTag] = EngineReaderOf<FakeLake2D, QN_2D_Light>();
  lights[QN_WaterRingLight::kTag] = EngineReaderOf<QN_WaterRingLight, QN_2D_Light>();
  auto& objects = RegistryOf<QN_ABObj_Constructor>();
  objects[QN_PatternBrush::kTag] = EngineReaderOf<QN_PatternBrush, QN_ABObj_Constructor>();
  objects[QN_PatternBrushC::kTag] = EngineReaderOf<QN_PatternBrushC, QN_ABObj_Constructor>();
  objects[QN_BackgroundCopy::kTag] = EngineReaderOf<QN_BackgroundCopy, QN_ABObj_Constructor>();
  objects[QN_WavesFX::kTag] = EngineReaderOf<QN_WavesFX, QN_ABObj_Constructor>();
  objects[QN_LightFX::kTag] = EngineReaderOf<QN_LightFX, QN_ABObj_Constructor>();
  objects[QN_WaterFX::kTag] = EngineReaderOf<QN_WaterFX, QN_ABObj_Constructor>();
  objects[QN_MoveFX::kTag] = EngineReaderOf<QN_MoveFX, QN_ABObj_Constructor>();
  objects[QN_ExpandFX::kTag] = EngineReaderOf<QN_ExpandFX, QN_ABObj_Constructor>();
  objects[QN_RadialWaveFX::kTag] = EngineReaderOf<QN_RadialWaveFX, QN_ABObj_Constructor>();
  objects[QN_FireFX::kTag] = EngineReaderOf<QN_FireFX, QN_ABObj_Constructor>();
}

// Assigning the copies back undoes every entry the constructor set.
PlayerRegistries::~PlayerRegistries() {
  GetSlideReaderRegistry() = slides_;
  GetLightReaderRegistry() = lights_;
  RegistryOf<QN_ABObj_Constructor>() = objects_;
}

std::unique_ptr<PlayerReading> ReadAsPlayer(const Bytes& project) {
  const PlayerRegistries player;
  // The manager current before the read is kept and published again afterwards, while the manager
  // the read produced is handed back in the reading.
  QN_DocResManager* const current = CurrentDocResManager();
  auto reading = std::make_unique<PlayerReading>();
  reading->resources = ReadProjectFromMemory(project, [&](QN_IOF_Virtual& stream, int version) {
    // The callback reads the show's fields using the version that ReadProjectFromMemory passes in.
    QN_SlideShow_Light::ReadFields(stream, reading->show, version);
  });
  PublishDocResManager(current);
  return reading;
}

std::map<MaskKey, Bytes, MaskKeyOrder> StoredMasks(const Bytes& project) {
  const auto reading = ReadAsPlayer(project);
  std::map<MaskKey, Bytes, MaskKeyOrder> masks;
  // Each mask picture's bytes are copied into a map keyed and ordered by mask key.
  for (const auto& [key, picture] : reading->resources->Table().maskTable)
    masks[key] = Bytes(picture.Bytes().begin(), picture.Bytes().end());
  return masks;
}

SceneRootTest::SceneRootTest() { LinkEditorReaders(); }

// Clearing the current manager means no later test sees one left behind by this test's roots.
SceneRootTest::~SceneRootTest() { PublishDocResManager(nullptr); }
