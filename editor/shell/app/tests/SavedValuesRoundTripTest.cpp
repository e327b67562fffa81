// Values the editor can produce, saved by the editor's writers and read back
// by the editor and by the players: each comes back unchanged, or in the one
// documented form (an angle within one turn). A project the editor opens again
// saves the same bytes. Older projects are converted within the ranges the
// current readers hold, so that a converted scene shows, saves and opens again
// as the same scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "LegacyFixtures.h"
#include "LegacyProjectWriter.h"
#include "MatrixMedia.h"
#include "QN_StaticTextMediaCtrl.h"
#include "SceneRootTestSupport.h"
#include "SlideLights.h"
#include "StaticMediaCtrls.h"
#include "core/StoredRange.h"
#include "objects/QN_RadialWaveFX.h"
#include "render/QN_SlideContainer.h"

namespace {

// The scene the editor saves: the editor's first slide, given the value.
using MakeScene = std::function<void(QN_SlideShow_Media& root, UserControl& user)>;
// The value as read: from the slide's light and its first object (null when
// the slide has none), whether the editor or a player read them.
using ReadValue =
    std::function<std::int64_t(const QN_SlideContainer& slide, const QN_2D_Light& light, const QN_ABObj_Constructor*)>;

struct RoundTrip {
  const char* name;
  MakeScene make;
  ReadValue read;
  std::int64_t saved;  // what the editor's scene holds when it saves
  std::int64_t readBack;  // what every reader makes of it
};

template <class Object>
void AddObject(QN_SlideShow_Media& root, std::unique_ptr<Object> object) {
  root.SlideInUse().objects.emplace_back(std::unique_ptr<QN_ABObj>(object->CreateRuntimeObject()));
}

MakeScene FallingCode(unsigned int cell) {
  return [cell](QN_SlideShow_Media& root, UserControl& user) {
    root.SlideInUse().lightKind.SetValue(kFallingCodeLight, &user);
    dynamic_cast<QN_MatrixCodeLight&>(*root.SlideInUse().light).cellSize.SetValue(cell, &user);
  };
}

std::int64_t CellSize(const QN_SlideContainer&, const QN_2D_Light& light, const QN_ABObj_Constructor*) {
  return dynamic_cast<const QN_MatrixCodeLight&>(light).cellSize.Value();
}

// The editor's resizing makes a box of right - left by bottom - top pixels of
// the picture: 2,500 x 1,200 fits a 3840 x 2160 picture.
MakeScene TextBox(unsigned int width, unsigned int height) {
  return [width, height](QN_SlideShow_Media& root, UserControl& user) {
    auto text = std::make_unique<QN_StaticTextMediaCtrl>();
    text->width.SetValue(width, &user);
    text->height.SetValue(height, &user);
    AddObject(root, std::move(text));
  };
}

const QN_StaticTextConstructor& TextOf(const QN_ABObj_Constructor* object) {
  return dynamic_cast<const QN_StaticTextConstructor&>(*object);
}

MakeScene RadialCentre(float x, float y) {
  return [x, y](QN_SlideShow_Media& root, UserControl& user) {
    auto wave = std::make_unique<QN_RadialWaveFX>();
    wave->center.SetValue(D3DXVECTOR3(x, y, 0), &user);
    AddObject(root, std::move(wave));
  };
}

const QN_RadialWaveFX& WaveOf(const QN_ABObj_Constructor* object) {
  return dynamic_cast<const QN_RadialWaveFX&>(*object);
}

MakeScene Rotation(unsigned int degrees) {
  return [degrees](QN_SlideShow_Media& root, UserControl& user) {
    auto placed = std::make_unique<QN_StatObjMediaCtrl>();
    placed->rotation.SetValue(degrees, &user);
    AddObject(root, std::move(placed));
  };
}

std::int64_t RotationOf(const QN_SlideContainer&, const QN_2D_Light&, const QN_ABObj_Constructor* object) {
  return dynamic_cast<const QN_StatObjConstructor&>(*object).rotation.Value();
}

// An older project's plain slide that shows for this duration text.
MakeScene LegacyShow(const wchar_t* show) {
  return [show](QN_SlideShow_Media& root, UserControl&) {
    const legacy::Base base{1, L"1", L"1", show, {}};
    const Bytes file = legacy::Project(
        L"KVE v 2.5.0", legacy::SlideShow(1, {legacy::SlideItem(0, kPlainLight, L"Plain", PictureOf(L"plain.bmp", 1),
                                                                 legacy::LightRecord(kPlainLight, 0, base, {}))}));
    LoadProjectBytes(root, file, ImportLegacyProject);
  };
}

std::int64_t ShowTime(const QN_SlideContainer& slide, const QN_2D_Light&, const QN_ABObj_Constructor*) {
  return slide.show.Value();
}

constexpr float kFarCorner = static_cast<float>(kLargestPictureSide);
// What the conversion of a rotation of -90 degrees stored in the unsigned field.
constexpr unsigned int kLegacyNegativeRotation = static_cast<unsigned int>(-90);

const RoundTrip kRoundTrips[] = {
    {"falling code cell 1", FallingCode(1), CellSize, 1, 1},
    {"falling code cell 11", FallingCode(11), CellSize, 11, 11},
    {"text box width", TextBox(2500, 1200),
     [](const auto&, const auto&, const QN_ABObj_Constructor* o) -> std::int64_t { return TextOf(o).width.Value(); },
     2500, 2500},
    {"text box height", TextBox(2500, 1200),
     [](const auto&, const auto&, const QN_ABObj_Constructor* o) -> std::int64_t { return TextOf(o).height.Value(); },
     1200, 1200},
    {"centre x at the far corner", RadialCentre(kFarCorner, kFarCorner),
     [](const auto&, const auto&, const QN_ABObj_Constructor* o) -> std::int64_t {
       return static_cast<std::int64_t>(WaveOf(o).center.Value().x);
     },
     kLargestPictureSide, kLargestPictureSide},
    {"centre y at the far corner", RadialCentre(kFarCorner, kFarCorner),
     [](const auto&, const auto&, const QN_ABObj_Constructor* o) -> std::int64_t {
       return static_cast<std::int64_t>(WaveOf(o).center.Value().y);
     },
     kLargestPictureSide, kLargestPictureSide},
    // Angles come back within one turn, at the same direction.
    {"rotation typed 450", Rotation(450), RotationOf, 450, 90},
    {"legacy negative rotation", Rotation(kLegacyNegativeRotation), RotationOf, kLegacyNegativeRotation, 270},
    // The conversion holds a slide's time to the range a saved slide is read
    // into; from there it saves and reads back unchanged.
    {"legacy show 0", LegacyShow(L"0"), ShowTime, 1, 1},
    {"legacy show 5000", LegacyShow(L"5000"), ShowTime, 1000, 1000},
};

class SavedValuesRoundTrip : public SceneRootTest {};

const QN_ABObj_Constructor* FirstObject(const QN_SlideContainer& slide) {
  return slide.objects.empty() ? nullptr : slide.objects.front()->Owner();
}

TEST_F(SavedValuesRoundTrip, WhatTheEditorSavesReadsBackUnchangedInTheEditorAndThePlayers) {
  for (const RoundTrip& trip : kRoundTrips) {
    SCOPED_TRACE(trip.name);
    QN_SlideShow_Media root;
    root.ShowFirstSlide();
    trip.make(root, user);
    const QN_SlideContainer& made = root.SlideInUse();
    ASSERT_TRUE(made.light);
    EXPECT_EQ(trip.read(made, *made.light, FirstObject(made)), trip.saved) << "the editor's scene";
    const Bytes saved = SaveProjectBytes(root);

    QN_SlideShow_Media reopened;
    LoadProjectBytes(reopened, saved);
    ASSERT_FALSE(reopened.slides.empty());
    const QN_SlideContainer& editorSlide = *reopened.slides[0];
    ASSERT_TRUE(editorSlide.light);
    EXPECT_EQ(trip.read(editorSlide, *editorSlide.light, FirstObject(editorSlide)), trip.readBack) << "the editor";
    if (trip.saved == trip.readBack) {
      EXPECT_TRUE(SaveProjectBytes(reopened) == saved) << "the editor saves what it opened";
    }

    const auto player = ReadAsPlayer(saved);
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->show.slides.empty());
    const QN_SlideContainer& playerSlide = *player->show.slides[0];
    ASSERT_TRUE(playerSlide.light);
    const QN_ABObj_Constructor* playerObject =
        playerSlide.objectRecords.empty() ? nullptr : playerSlide.objectRecords.front().get();
    EXPECT_EQ(trip.read(playerSlide, *playerSlide.light, playerObject), trip.readBack) << "the players";
  }
}

}  // namespace
