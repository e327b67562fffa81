// The class names a project can hold by name, registry by registry: what every
// program that reads projects registers, the players with the engine's
// readers and the editor with its own.
#pragma once

#include <set>
#include <string>

using ClassNames = std::set<std::wstring>;

inline const ClassNames kSceneClasses = {
    L"QN_PatternBrush",         L"QN_PatternBrushC",           L"QN_BackgroundCopy",
    L"QN_WavesFX",              L"QN_LightFX",                 L"QN_WaterFX",
    L"QN_MoveFX",               L"QN_ExpandFX",                L"QN_RadialWaveFX",
    L"QN_StaticTextConstructor", L"QN_ExplosionConstructor",   L"QN_FireFX",
    L"QN_WAV_Constructor",      L"QN_GodRayConstructor",       L"QN_SparkleConstructor",
    L"QN_FlowConstructor",      L"QN_FishConstructor",         L"QN_GhostConstructor",
    L"QN_FogConstructor",       L"QN_LightingConstructor",     L"QN_GrassConstructor",
    L"QN_RainConstructor",      L"QN_StatObjConstructor",      L"QN_FlowerConstructor",
    L"QN_3D_in_2D_array_Constructor", L"QN_BirdConstructor",   L"QN_ButterflyConstructor",
    L"QN_ClockConstructor",     L"QN_DischargeConstructor",    L"QN_DischargeFXConstructor"};

inline const ClassNames kLightClasses = {L"QN_2D_Light",       L"QN_FlameLight", L"QN_GlassBallLight",
                                         L"QN_MatrixCodeLight", L"FakeUndervater", L"FakeLake2D",
                                         L"QN_WaterRingLight"};

inline const ClassNames kSlideClasses = {L"QN_SlideContainer"};

template <class Registry>
ClassNames NamesOf(const Registry& registry) {
  ClassNames names;
  for (const auto& entry : registry) names.emplace(entry.first.begin(), entry.first.end());
  return names;
}
