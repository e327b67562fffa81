// The editor's scene root without a device: a new project's slides, the
// project framing (magic, legacy formats, the temporary copy), what a load
// leaves selected, and what the editor's registries make of slide and light
// records.
#include <typeinfo>
#include <vector>

#include "FireLightMedia2.h"
#include "GlobeMedia.h"
#include "MatrixMedia.h"
#include "SceneRootTestSupport.h"
#include "UnderwaterLightMedia.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"
#include "core/LinkKeys.h"
#include "core/ObjectRecord.h"
#include "core/QN_AudioFile.h"
#include "mfc/Exception.h"

namespace {

std::vector<qn_string> SlideNames(QN_SlideShow_Media& root) {
  std::vector<qn_string> names;
  for (int i = 0; i < root.SlideList().GetCount(); ++i) names.push_back(root.SlideList().ItemText(i));
  return names;
}

// A new root lists one slide but has no current slide until ShowFirstSlide runs. Until then the
// slide in use is the default slide, and the root's resource manager is the one published as
// current.
TEST_F(SceneRootTest, NewRootHasOneSlideZeroAndTheNextIsSlideOne) {
  QN_SlideShow_Media root;
  EXPECT_EQ(SlideNames(root), (std::vector<qn_string>{L"Slide 0"}));
  EXPECT_EQ(CurrentDocResManager(), root.Resources());
  EXPECT_EQ(root.Current().get(), nullptr);  // until the list is shown
  EXPECT_EQ(&root.SlideInUse(), root.DefaultSlide().get());

  root.ShowFirstSlide();
  EXPECT_EQ(root.Current().get(), root.slides[0].get());
  EXPECT_NE(dynamic_cast<QN_SlideMedia*>(root.slides[0].get()), nullptr);

  // The chooser returns a single path, so the add makes exactly one slide. The new slide is named
  // after the next free number, becomes current, and leaves one undo step.
  root.SlideList().choosePictures = [] { return std::vector<qn_string>{L""}; };
  root.SlideList().Invoke(kListAdd, &user);
  EXPECT_EQ(SlideNames(root), (std::vector<qn_string>{L"Slide 0", L"Slide 1"}));
  EXPECT_EQ(root.Current().get(), root.slides[1].get());  // the added slide is shown
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

// The lists open the catalogue, the sound library and the picture chooser,
// and the object list finds what lies under the preview's cursor, with no
// test setting anything up.
TEST_F(SceneRootTest, EverySlideTakesTheProgramsChoosersAndThePreviewsCursor) {
  // A fresh root already has a picture chooser. It is replaced only so that the add makes exactly
  // one slide without the program's chooser running.
  QN_SlideShow_Media root;
  EXPECT_TRUE(root.SlideList().choosePictures);
  root.SlideList().choosePictures = [] { return std::vector<qn_string>{L""}; };
  root.SlideList().Invoke(kListAdd, &user);
  ASSERT_EQ(root.slides.size(), 2u);
  // Both the first slide and the slide added through the list are checked, so a slide made later
  // gets the choosers and the cursor lookup as well as the first one.
  for (const auto& slide : root.slides) {
    auto* media = dynamic_cast<QN_SlideMedia*>(slide.get());
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(media->ObjectList().chooseObject);
    EXPECT_TRUE(media->SoundList().chooseObject);
    EXPECT_TRUE(media->ObjectList().preview.cursorInView);
  }
}

TEST_F(SceneRootTest, DyingRootLeavesNoCurrentManagerBehind) {
  // Create returns an owning pointer. Resetting it destroys the root, after which the current
  // resource manager must be null rather than the destroyed root's.
  auto root = QN_SlideShow_Media::Create();
  root.reset();
  EXPECT_EQ(CurrentDocResManager(), nullptr);
}

TEST_F(SceneRootTest, RemovingTheLastSlideDisablesThePanelsAndDrawsTheDefaultSlide) {
  QN_SlideShow_Media root;
  std::vector<bool> enabled;
  // Records every enablePanels call. Showing the first slide turns the panels on, and removing the
  // last slide turns them off.
  root.panels.enablePanels = [&](bool on) { enabled.push_back(on); };
  root.ShowFirstSlide();
  root.SlideList().Invoke(kListRemove, &user);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
  EXPECT_EQ(root.Current().get(), nullptr);
  EXPECT_EQ(root.GetCurrentLight(), root.DefaultSlide()->light.get());

  // Selecting index 0 in the now empty list must not call enablePanels again.
  root.SlideList().SelectItem(0);  // nothing to select: the slide in use stays the default
  EXPECT_EQ(enabled.size(), 2u);
}

TEST_F(SceneRootTest, SelectingTheCurrentSlideAgainChangesNothing) {
  QN_SlideShow_Media root;
  int shown = 0;
  // Counts each time a slide is shown. The second ShowFirstSlide and the invoke of index 0 both
  // target the slide already current, so the count stays at 1.
  root.panels.slideShown = [&](QN_SlideMedia&) { ++shown; };
  root.ShowFirstSlide();
  root.ShowFirstSlide();
  root.SlideList().Invoke(0, &user);
  EXPECT_EQ(shown, 1);
}

// An observer that only counts OnParamChanged calls, to see how often the picture parameter
// notifies.
class CountingObserver final : public MediaControl {
 public:
  void OnParamChanged(MediaControl*) override { ++changes; }
  int changes = 0;
};

TEST_F(SceneRootTest, BackgroundPictureIsTheFilesKeyAndNoUndoStep) {
  QN_SlideShow_Media root;
  root.ShowFirstSlide();
  // A small file on disk gives SetBackgroundPicture a real path with a modification time.
  const TempFile file(B({'B', 'M'}));
  QN_2D_Light& light = *root.GetCurrentLight();
  CountingObserver observer;
  light.picture.AddObserver(&observer);

  root.SetBackgroundPicture(file.Path());
  EXPECT_EQ(light.picture.Key().name, file.Path());
  // The resource key pairs the file's path with its modification time as FileModificationTime
  // reports it.
  EXPECT_EQ(light.picture.Key().stamp, FileModificationTime(file.Path()).value_or(-1));
  root.SetBackgroundPicture(file.Path());  // the same file again: observers still hear it
  EXPECT_EQ(observer.changes, 2);
  // Setting the background picture, even twice, leaves nothing on the undo stack.
  EXPECT_FALSE(TheUndoStack().CanUndo());
  // The observer is destroyed before the root that owns the light, so it is detached first and the
  // picture keeps no pointer to it.
  light.picture.RemoveObserver(&observer);
}

TEST_F(SceneRootTest, OnlyTheShownSlidesSoundsPlayThroughSoundListEdits) {
  QN_SlideShow_Media root;
  // Adds a second slide without a chooser. ShowFirstSlide then makes slide 0 the shown one.
  root.SlideList().AddSlideFromPicture(L"");
  root.ShowFirstSlide();
  for (const auto& slide : root.slides) {
    auto& sounds = static_cast<QN_SlideMedia&>(*slide).SoundList();
    // Each sound list gets a chooser that returns a test record, so kListAdd adds exactly one
    // sound per slide.
    sounds.chooseObject = [] { return std::make_unique<TestObjectRecord>(L"sound"); };
    sounds.Invoke(kListAdd, &user);
    ASSERT_EQ(slide->sounds.size(), 1u);
  }
  EXPECT_TRUE(IsActive(root.slides[0]->sounds[0]));
  EXPECT_FALSE(IsActive(root.slides[1]->sounds[0]));  // slide 1 is not shown

  // The last step on the stack is slide 1's sound add. Undoing and redoing it must not activate a
  // sound on a slide that is not shown.
  UndoLastStep();  // slide 1's add, undone and redone
  RedoNextStep();
  EXPECT_FALSE(IsActive(root.slides[1]->sounds[0]));
  // Invoking row 1 shows slide 1. Slide 0's sound stops being active and slide 1's becomes active.
  root.SlideList().Invoke(1, &user);
  EXPECT_FALSE(IsActive(root.slides[0]->sounds[0]));
  EXPECT_TRUE(IsActive(root.slides[1]->sounds[0]));
}

// --- save and load -----------------------------------------------------------------

TEST_F(SceneRootTest, SavedProjectIsTheMagicInUnicodeThenTheEngineRecords) {
  QN_SlideShow_Media root;
  const Bytes saved = SaveProjectBytes(root);
  // The expected prefix is four fixed bytes followed by the magic string in UTF-16.
  const Bytes magic = B({0xFF, 0xFE, 0xFF, 11}) + Utf16(L"KVE v 4.0.0");
  ASSERT_GE(saved.size(), magic.size());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + magic.size()), magic);
  // After the magic come the root's record header, a little-endian 32-bit 1, and the first slide's
  // record header.
  const Bytes rootHeader = RecordHeaderBytes(L"QN_SlideShow_Light", 1) + Le32(1) + RecordHeaderBytes(L"QN_SlideContainer", 2);
  EXPECT_EQ(Bytes(saved.begin() + magic.size(), saved.begin() + magic.size() + rootHeader.size()), rootHeader);
}

TEST_F(SceneRootTest, LoadSelectsTheFirstItemsAndClearsTheUndoStack) {
  Bytes project;
  {
    // The source has three slides (the initial one plus two added) and two audio files, so the
    // load has more than one item to choose from in each list.
    QN_SlideShow_Media source;
    source.SlideList().AddSlideFromPicture(L"");
    source.SlideList().AddSlideFromPicture(L"");
    source.audio.push_back(MakeShared<QN_AudioFile>(L"a", QN_FileLink(L"C:\\music\\a.mp3")));
    source.audio.push_back(MakeShared<QN_AudioFile>(L"b", QN_FileLink(L"C:\\music\\b.mp3")));
    project = SaveProjectBytes(source);
  }
  QN_SlideShow_Media root;
  // Removing the target's slide leaves an undoable step, so the load can be seen clearing the
  // stack.
  root.ShowFirstSlide();
  root.SlideList().Invoke(kListRemove, &user);
  ASSERT_TRUE(TheUndoStack().CanUndo());

  LoadProjectBytes(root, project);
  EXPECT_FALSE(TheUndoStack().CanUndo());
  EXPECT_EQ(SlideNames(root), (std::vector<qn_string>{L"Slide 0", L"Slide 1", L"Slide 2"}));
  EXPECT_EQ(root.SlideList().CurrentIndex(), 0);
  EXPECT_EQ(root.PlayList().CurrentIndex(), 0);
  EXPECT_EQ(root.PlayList().GetCount(), 2);
  EXPECT_EQ(root.Current().get(), root.slides[0].get());
  // Every slide read back is the editor's QN_SlideMedia rather than a plain container.
  for (const auto& slide : root.slides) EXPECT_NE(dynamic_cast<QN_SlideMedia*>(slide.get()), nullptr);
  EXPECT_EQ(CurrentDocResManager(), root.Resources());
  // Saved again, the same bytes.
  EXPECT_EQ(SaveProjectBytes(root), project);
}

TEST_F(SceneRootTest, MagicChoosesTheReaderExactly) {
  // Only the exact current magic gives kCurrent, and versions 1 and 2 give kOldest. The remaining
  // cases, including a change of letter case or a trailing space, give kLater.
  const struct {
    const wchar_t* magic;
    ProjectFormat format;
  } cases[] = {
      {L"KVE v 4.0.0", ProjectFormat::kCurrent}, {L"KVE v 1.0.0", ProjectFormat::kOldest},
      {L"KVE v 2.0.0", ProjectFormat::kOldest},  {L"KVE v 3.0.0", ProjectFormat::kLater},
      {L"kve v 4.0.0", ProjectFormat::kLater},   {L"KVE v 4.0.0 ", ProjectFormat::kLater},
      {L"", ProjectFormat::kLater},
  };
  // The magic is streamed into the failure message, so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(FormatOfMagic(c.magic), c.format) << c.magic;
}

TEST_F(SceneRootTest, OlderProjectGoesToTheLegacyReaderAndFailsWithoutOne) {
  // The version-2 magic followed by a zero 32-bit value is enough for the format to be chosen.
  const Bytes older = StringBytes(L"KVE v 2.0.0") + Le32(0);
  QN_SlideShow_Media root;
  std::vector<ProjectFormat> seen;
  // With a legacy reader supplied, the load hands it the archive and the root, with kOldest, once.
  LoadProjectBytes(root, older, [&](ProjectFormat format, CArchive&, QN_SlideShow_Media&) { seen.push_back(format); });
  EXPECT_EQ(seen, (std::vector<ProjectFormat>{ProjectFormat::kOldest}));

  // Without a legacy reader, the same bytes make the load throw a CArchiveException whose cause is
  // genericException.
  try {
    LoadProjectBytes(root, older);
    ADD_FAILURE() << "an older project was read without a legacy reader";
  } catch (const CArchiveException& failure) {
    EXPECT_EQ(failure.m_cause, CArchiveException::genericException);
  }
}

TEST_F(SceneRootTest, TruncatedProjectLeavesAnEmptySceneAndTheManager) {
  QN_SlideShow_Media source;
  Bytes project = SaveProjectBytes(source);
  // Dropping the last three bytes makes the read fail partway through.
  project.resize(project.size() - 3);
  QN_SlideShow_Media root;
  root.ShowFirstSlide();
  // The manager held before the load stays both the root's and the current one after the failure,
  // while the scene is left with no slides and no current slide.
  QN_DocResManager* before = root.Resources();
  EXPECT_THROW(LoadProjectBytes(root, project), CArchiveException);
  EXPECT_EQ(root.SlideList().GetCount(), 0);
  EXPECT_EQ(root.Current().get(), nullptr);
  EXPECT_EQ(root.Resources(), before);
  EXPECT_EQ(CurrentDocResManager(), before);
}

// A project without slides, read whole or failing half way, leaves the root
// as removing the last slide leaves it: no slide listed, none selected or
// current, the panels told to switch off, the default slide drawn, and no
// list that could bring back a slide of the scene before.
TEST_F(SceneRootTest, ReadingNoSlideLeavesTheRootAsRemovingTheLastSlide) {
  Bytes empty;
  {
    QN_SlideShow_Media source;
    // Showing slide 0 and then removing it as the user leaves a source with no slides to save.
    source.SlideList().Invoke(0, nullptr);
    source.SlideList().Invoke(kListRemove, &user);
    empty = SaveProjectBytes(source);
  }
  // The source's steps are cleared, so each round below starts only with the steps it makes
  // itself.
  ClearUndoStack();
  Bytes cut = empty;
  cut.resize(cut.size() - 3);
  // The same checks run on the whole bytes and on the cut bytes.
  for (const Bytes* project : {&empty, &cut}) {
    SCOPED_TRACE(project == &empty ? "whole" : "cut");
    QN_SlideShow_Media root;
    std::vector<bool> enabled;
    root.panels.enablePanels = [&](bool on) { enabled.push_back(on); };
    // Before the load the target has a shown slide, a selected audio item and an undoable change,
    // so the checks show that the load removed each of them.
    root.ShowFirstSlide();
    root.audio.push_back(MakeShared<QN_AudioFile>(L"a", QN_FileLink(L"C:\\music\\a.mp3")));
    root.PlayList().SelectItem(0);
    root.SlideInUse().show.SetValue(30, &user);
    ASSERT_TRUE(TheUndoStack().CanUndo());

    try {
      LoadProjectBytes(root, *project);
    } catch (const CArchiveException&) {
      // Only the cut bytes may throw.
      EXPECT_EQ(project, &cut);
    }
    // The panels are turned on once by ShowFirstSlide and off once by the load.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(root.SlideList().GetCount(), 0);
    EXPECT_EQ(root.SlideList().CurrentIndex(), -1);
    EXPECT_EQ(root.PlayList().CurrentIndex(), -1);
    EXPECT_EQ(root.Current().get(), nullptr);
    EXPECT_EQ(root.GetCurrentLight(), root.DefaultSlide()->light.get());
    EXPECT_FALSE(TheUndoStack().CanUndo());

    // The user's first step afterwards undoes to the empty scene.
    EXPECT_EQ(root.PlayList().GetCount(), 0);
    root.SlideList().choosePictures = [] { return std::vector<qn_string>{L""}; };
    root.SlideList().Invoke(kListAdd, &user);
    ASSERT_EQ(root.SlideList().GetCount(), 1);
    // The first undo removes the added slide. The second finds no older step, so the empty scene
    // stays.
    UndoLastStep();
    EXPECT_EQ(root.SlideList().GetCount(), 0);
    UndoLastStep();
    EXPECT_EQ(root.SlideList().GetCount(), 0);
    // Clears the add's step, so the cut round starts as the whole round did.
    ClearUndoStack();
  }
}

TEST_F(SceneRootTest, TemporaryCopyIsTheWholeProjectInTheTemporaryFolder) {
  QN_SlideShow_Media root;
  // SaveTempProject writes temp.kve in the folder GetTempPathW reports, holding the same bytes
  // SaveProjectBytes gives.
  const std::wstring path = SaveTempProject(root);
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  EXPECT_EQ(path, std::wstring(folder) + L"temp.kve");
  EXPECT_EQ(ReadFileBytes(path), SaveProjectBytes(root));
  // Removes the file, so the temporary folder is left as it was.
  DeleteFileW(path.c_str());
}

// --- registries ----------------------------------------------------------------------

template <class Light>
Bytes RecordOf() {
  // A default-constructed light of the given type is written through an archive, giving that
  // type's record bytes.
  Light light;
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { light.Write(stream); });
}

// Reads one light record from memory through whichever light registry is in place at the call. The
// tests take ownership of the result.
QN_2D_Light* ReadLight(const Bytes& bytes) {
  QN_2D_Light* light = nullptr;
  ReadThrough(ReaderKind::Memory, bytes, [&](QN_IOF_Virtual& stream) { light = ReadLightRecord(stream); });
  return light;
}

// The same engine record yields the editor's wrapper under the editor's registry, and the engine's
// own class while PlayerRegistries lives.
TEST_F(SceneRootTest, RegistriesYieldTheEditorsSlideAndLights) {
  const struct {
    Bytes record;
    const std::type_info& editorType;
    const std::type_info& playerType;
  } cases[] = {
      {RecordOf<QN_2D_Light>(), typeid(QN_2D_Light), typeid(QN_2D_Light)},
      {RecordOf<QN_FlameLight>(), typeid(FireLightMedia2), typeid(QN_FlameLight)},
      {RecordOf<QN_GlassBallLight>(), typeid(GlobeMedia), typeid(QN_GlassBallLight)},
      {RecordOf<QN_MatrixCodeLight>(), typeid(MatrixMedia), typeid(QN_MatrixCodeLight)},
      {RecordOf<FakeUndervater>(), typeid(UnderwaterLightMedia), typeid(FakeUndervater)},
      {RecordOf<FakeLake2D>(), typeid(WaterMirrorLightMedia), typeid(FakeLake2D)},
      {RecordOf<QN_WaterRingLight>(), typeid(WaterRingsLightMedia), typeid(QN_WaterRingLight)},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QN_2D_Light> editor(ReadLight(c.record));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(typeid(*editor), c.editorType);
    // The wrapper writes its engine light's bytes.
    EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& stream) { editor->Write(stream); }), c.record);
    // Declared inside the loop, so it restores the editor's readers before the next case's first
    // read.
    const PlayerRegistries player;
    const std::unique_ptr<QN_2D_Light> engine(ReadLight(c.record));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(typeid(*engine), c.playerType);
  }

  // A plain slide record read through the editor's registry becomes QN_SlideMedia.
  QN_SlideContainer slide;
  const Bytes slideRecord = WriteThroughArchive([&](QN_IOF_Virtual& stream) { slide.Write(stream); });
  std::unique_ptr<QN_SlideContainer> read;
  ReadThrough(ReaderKind::Memory, slideRecord, [&](QN_IOF_Virtual& stream) { read.reset(ReadSlideRecord(stream)); });
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(typeid(*read), typeid(QN_SlideMedia));
}

TEST_F(SceneRootTest, EditorLightsOfferPropertiesAndTheBallLetsObjectsFirstOnlyInSceneEditMode) {
  // Kinds 0 to kLightKindCount - 1 each make a light. Only the plain light lacks a property page.
  // Every kind other than the glass ball lets objects take the mouse first; the ball is checked on
  // its own below.
  for (int kind = 0; kind < kLightKindCount; ++kind) {
    const std::unique_ptr<QN_2D_Light> light = CreateLightOfKind(kind);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->HasPropertyPage(), kind != kPlainLight) << kind;
    EXPECT_TRUE(light->ObjectsTakeMouseFirst() || kind == kGlassBallLight) << kind;
  }
  // Kinds just outside the range, on either side, make no light.
  EXPECT_EQ(CreateLightOfKind(kLightKindCount), nullptr);
  EXPECT_EQ(CreateLightOfKind(-1), nullptr);

  // A default ball keeps the mouse from the objects. Once ballHidden is set to 1, objects take it
  // first.
  GlobeMedia ball;
  EXPECT_FALSE(ball.ObjectsTakeMouseFirst());
  ball.ballHidden.SetValue(1, nullptr);
  EXPECT_TRUE(ball.ObjectsTakeMouseFirst());
}

TEST_F(SceneRootTest, EditorDefaultColoursGiveWayToTheRecordsColours) {
  // The editor's wrappers start from these colours of their own. A wrapper read from a record
  // instead carries the record's colours.
  EXPECT_EQ(GlobeMedia().topColour.Value(), 0xFFFFFFul);
  EXPECT_EQ(GlobeMedia().bottomColour.Value(), 0x808080ul);
  EXPECT_EQ(MatrixMedia().normalColour.Value(), 0x00A000ul);
  EXPECT_EQ(MatrixMedia().brightColour.Value(), 0x00FF00ul);

  QN_GlassBallLight engineBall;  // the engine's colours are 0
  const std::unique_ptr<QN_2D_Light> read(ReadLight(RecordOf<QN_GlassBallLight>()));
  EXPECT_EQ(static_cast<GlobeMedia&>(*read).topColour.Value(), engineBall.topColour.Value());
}

// --- light kinds ------------------------------------------------------------------------

TEST_F(SceneRootTest, SwitchingTheLightKindBackAndForthKeepsEachKindsLight) {
  // The slide starts with a plain light whose picture key is set, so the switches below show what
  // carries over between kinds.
  QN_SlideMedia slide(SharedRef<QN_2D_Light>(CreateDefault2DLight(L"")), kPlainLight);
  QN_2D_Light* plain = slide.light.get();
  plain->picture.SetKey(ResourceKey{L"C:\\pictures\\lake.png", 7}, nullptr);

  // Switching to flame makes a FireLightMedia2 that takes the plain light's picture key.
  slide.lightKind.SetValue(kFlameLight, &user);
  QN_2D_Light* flame = slide.light.get();
  EXPECT_EQ(typeid(*flame), typeid(FireLightMedia2));
  EXPECT_EQ(flame->picture.Key(), plain->picture.Key());

  slide.lightKind.SetValue(kUnderwaterLight, &user);
  EXPECT_EQ(typeid(*slide.light), typeid(UnderwaterLightMedia));
  // The picture set on the underwater light is the one the flame light must receive when it comes
  // back.
  slide.light->picture.SetKey(ResourceKey{L"C:\\pictures\\sea.png", 9}, nullptr);

  slide.lightKind.SetValue(kFlameLight, &user);
  EXPECT_EQ(slide.light.get(), flame);  // the same light, with the underwater light's picture
  EXPECT_EQ(flame->picture.Key(), (ResourceKey{L"C:\\pictures\\sea.png", 9}));

  // Switching back to plain returns the very object the slide started with.
  slide.lightKind.SetValue(kPlainLight, &user);
  EXPECT_EQ(slide.light.get(), plain);

  UndoLastStep();  // back to the flame
  EXPECT_EQ(slide.lightKind.Value(), kFlameLight);
  EXPECT_EQ(slide.light.get(), flame);

  slide.lightKind.SetValue(42, &user);  // names no kind: the light stays
  EXPECT_EQ(slide.light.get(), flame);
}

TEST_F(SceneRootTest, SlideReadWithAKindGetsANewLightWhenItComesBackToIt) {
  QN_SlideMedia slide;  // as the reader makes it: the light read is only the current one
  slide.light = SharedRef<QN_2D_Light>(std::make_unique<MatrixMedia>());
  slide.lightKind.StoreQuietly(kFallingCodeLight);
  const SharedRef<QN_2D_Light> read = slide.light;  // held, so that its address stays its own
  static_cast<MatrixMedia&>(*read).density.SetValue(77, nullptr);

  // Switching away and back builds a fresh MatrixMedia instead of reusing the read one. The
  // density set on the read light therefore does not carry over.
  slide.lightKind.SetValue(kPlainLight, &user);
  slide.lightKind.SetValue(kFallingCodeLight, &user);
  ASSERT_NE(slide.light.get(), read.get());
  EXPECT_EQ(typeid(*slide.light), typeid(MatrixMedia));
  EXPECT_NE(static_cast<MatrixMedia&>(*slide.light).density.Value(), 77u);
}

}  // namespace
