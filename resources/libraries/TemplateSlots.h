// The object templates that the catalogues name: one "KQB" resource each,
// holding one object record of the engine class given here. The catalogues
// (catalogues/*.xml) point at these ids; the template step of the build
// (resources/templates) writes the record of every slot whose class exists,
// and the tests check that the catalogues and this table agree.
#pragma once

#include <array>
#include <string_view>

#include "LibraryIds.h"

enum class Catalogue {
  Moving,
  MovingMore,
  Stationary,
  StationaryMore,
  Brushes,
  Sounds,
  // The sample add-on libraries' catalogues ("TEXT" 990 and 991 of each).
  FirstAddonMoving,
  FirstAddonStationary,
  SecondAddonMoving,
  SecondAddonStationary,
};

// The library that holds a catalogue's templates.
inline constexpr std::wstring_view LibraryOf(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::Sounds:
      return L"Lorvask_sound.dll";
    case Catalogue::FirstAddonMoving:
    case Catalogue::FirstAddonStationary:
      return L"addon_001.dll";
    case Catalogue::SecondAddonMoving:
    case Catalogue::SecondAddonStationary:
      return L"addon_002.dll";
    default:
      return L"Lorvask.dll";
  }
}

struct TemplateSlot {
  int id;
  Catalogue catalogue;
  std::wstring_view name;         // the catalogue entry's text
  std::string_view engineClass;   // tag of the record the template holds
  int effectId;                   // library effect the template links (0: none)
};

inline constexpr std::array kTemplateSlots = {
    TemplateSlot{1101, Catalogue::Moving, L"Birds", "QN_BirdConstructor", 0},
    TemplateSlot{1102, Catalogue::Moving, L"Fish", "QN_FishConstructor", 0},
    TemplateSlot{1103, Catalogue::Moving, L"Butterflies", "QN_ButterflyConstructor", 0},
    TemplateSlot{1104, Catalogue::Moving, L"Ghosts", "QN_GhostConstructor", 0},
    TemplateSlot{1105, Catalogue::Moving, L"Sparkles", "QN_SparkleConstructor", 0},
    TemplateSlot{1111, Catalogue::MovingMore, L"Rain", "QN_RainConstructor", 0},
    TemplateSlot{1112, Catalogue::MovingMore, L"Fog", "QN_FogConstructor", 0},
    TemplateSlot{1113, Catalogue::MovingMore, L"Lightning", "QN_LightingConstructor", 0},
    TemplateSlot{1114, Catalogue::MovingMore, L"Falling leaves", "QN_3D_in_2D_array_Constructor", 0},
    TemplateSlot{1115, Catalogue::MovingMore, L"Flow of images", "QN_FlowConstructor", 0},
    TemplateSlot{1201, Catalogue::Stationary, L"Clock", "QN_ClockConstructor", 0},
    TemplateSlot{1202, Catalogue::Stationary, L"Flower", "QN_FlowerConstructor", 0},
    TemplateSlot{1203, Catalogue::Stationary, L"Grass", "QN_GrassConstructor", 0},
    TemplateSlot{1204, Catalogue::Stationary, L"Light rays", "QN_GodRayConstructor", 0},
    TemplateSlot{1211, Catalogue::StationaryMore, L"Explosion", "QN_ExplosionConstructor", LORVASK_FX_EXPLOSION},
    TemplateSlot{1212, Catalogue::StationaryMore, L"Electric discharge", "QN_DischargeFXConstructor",
                 LORVASK_FX_DISCHARGE},
    TemplateSlot{1213, Catalogue::StationaryMore, L"Sparking discharge", "QN_DischargeConstructor", 0},
    TemplateSlot{1214, Catalogue::StationaryMore, L"Text", "QN_StaticTextConstructor", LORVASK_FX_TEXT},
    // The underwater look has no brush: its effect class is read only inside
    // the underwater background light and has no reader of its own, so a
    // template of it could never be added.
    TemplateSlot{1301, Catalogue::Brushes, L"Waves", "QN_WavesFX", LORVASK_FX_WAVES},
    TemplateSlot{1302, Catalogue::Brushes, L"Radial wave", "QN_RadialWaveFX", LORVASK_FX_RADIAL_WAVE},
    TemplateSlot{1303, Catalogue::Brushes, L"Water", "QN_WaterFX", LORVASK_FX_WATER},
    TemplateSlot{1305, Catalogue::Brushes, L"Move", "QN_MoveFX", LORVASK_FX_MOVE},
    TemplateSlot{1306, Catalogue::Brushes, L"Expand", "QN_ExpandFX", LORVASK_FX_EXPAND},
    TemplateSlot{1307, Catalogue::Brushes, L"Blinking light", "QN_LightFX", LORVASK_FX_FLICKERING_LIGHT},
    TemplateSlot{1308, Catalogue::Brushes, L"Fire", "QN_FireFX", LORVASK_FX_FIRE},
    TemplateSlot{1309, Catalogue::Brushes, L"Background copy", "QN_BackgroundCopy", LORVASK_FX_BACKGROUND_COPY},
    TemplateSlot{1310, Catalogue::Brushes, L"Pattern brush", "QN_PatternBrush", LORVASK_FX_PATTERN_BRUSH},
    TemplateSlot{1311, Catalogue::Brushes, L"Own pattern brush", "QN_PatternBrushC", LORVASK_FX_PATTERN_BRUSH},
    TemplateSlot{LORVASK_SOUND_CHIME, Catalogue::Sounds, L"Chime", "QN_WAV_Constructor", 0},
    TemplateSlot{LORVASK_SOUND_RAIN, Catalogue::Sounds, L"Rain", "QN_WAV_Constructor", 0},
    TemplateSlot{LORVASK_SOUND_CHIRP, Catalogue::Sounds, L"Bird", "QN_WAV_Constructor", 0},
    // The sample add-ons: ids that the stock library does not use, since the
    // catalogue looks an id up in Lorvask.dll before the add-ons.
    TemplateSlot{3101, Catalogue::FirstAddonMoving, L"Goldfish", "QN_FishConstructor", 0},
    TemplateSlot{3102, Catalogue::FirstAddonMoving, L"Night ghosts", "QN_GhostConstructor", 0},
    TemplateSlot{3111, Catalogue::FirstAddonStationary, L"Morning rays", "QN_GodRayConstructor", 0},
    TemplateSlot{3201, Catalogue::SecondAddonMoving, L"Swallows", "QN_BirdConstructor", 0},
    TemplateSlot{3202, Catalogue::SecondAddonMoving, L"Fireflies", "QN_SparkleConstructor", 0},
    TemplateSlot{3211, Catalogue::SecondAddonStationary, L"Mist", "QN_FogConstructor", 0},
};

// Catalogue ids that name no template: an object from the user's own picture
// (moving, stationary).
inline constexpr int kOwnPictureMoving = 900;
inline constexpr int kOwnPictureStationary = 901;
