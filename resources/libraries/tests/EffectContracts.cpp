/*
 * Lists, for each effect id of the main library, a readable name, the techniques it must offer and
 * its parameters with their types. Full-screen effects share the Main and MainFX techniques and
 * get the three shared values put in front of their own, and the three glow effects share one
 * technique list and one parameter list. The table is built on the first call and returned by
 * reference; the contract tests compare techniques as sets and parameters as a map by name, so the
 * order within these lists does not matter.
 */
#include "EffectContracts.h"

#include "LibraryIds.h"

namespace {

// Every full-screen effect offers these and accepts the three shared values.
const std::vector<std::string> kFullScreenTechniques = {"Main", "MainFX"};

// Takes the effect's own parameters by value and puts Scale, Mask and Background in front, so
// FullScreen({{"multiplier", "float"}}) gives four entries with multiplier last.
std::vector<ParameterContract> FullScreen(std::vector<ParameterContract> own) {
  own.insert(own.begin(), {{"Scale", "float2"}, {"Mask", "texture"}, {"Background", "texture"}});
  return own;
}

const std::vector<std::string> kGlowTechniques = {"Blend_Max", "Blend_Screen", "Blend_Normal", "Common"};
const std::vector<ParameterContract> kGlowParameters = {
    {"Texture1", "texture"}, {"Texture2", "texture"}, {"BlendColor", "float4"}};

}  // namespace

const std::vector<EffectContract>& EffectContracts() {
  // Each name also becomes a test name once spaces are replaced and commas dropped, so names must
  // stay distinct after that change; fire lists its Mask and Background itself because its
  // techniques are not the full-screen pair.
  static const std::vector<EffectContract> contracts = {
      {LORVASK_FX_FLAME_DISTORTION, "flame distortion", {"BumpmapDistortLow2"},
       {{"stenght", "float"}, {"Offset", "float2"}, {"bump_scale", "float2"}, {"SceneTex", "texture"},
        {"Bumpmap", "texture"}}},
      {LORVASK_FX_MASK_PAINTING, "mask painting",
       {"DrawMaskPreview", "GradientBrushCursor", "DrawGradientBrushDot", "PencilCursor", "DrawPencilDot", "EraseDot"},
       {{"translucency", "float"}, {"hardness", "float"}}},
      {LORVASK_FX_BACKGROUND_COPY, "background copy", kFullScreenTechniques, FullScreen({{"offset", "float2"}})},
      {LORVASK_FX_FLICKERING_LIGHT, "flickering light", kFullScreenTechniques, FullScreen({{"multiplier", "float"}})},
      {LORVASK_FX_WAVES, "waves", kFullScreenTechniques,
       FullScreen({{"direction", "float2"}, {"direction_n", "float2"}, {"frequency", "float"}, {"amplitude", "float"},
                   {"time", "float"}})},
      {LORVASK_FX_PATTERN_BRUSH, "pattern brush", kFullScreenTechniques,
       FullScreen({{"Pattern", "texture"}, {"scale", "float2"}, {"offset", "float2"}, {"coord_transf", "float4"}})},
      {LORVASK_FX_UNDERWATER, "underwater", kFullScreenTechniques,
       FullScreen({{"frequency", "float2"}, {"amplitude", "float"}, {"time", "float"}})},
      {LORVASK_FX_WATER, "water", kFullScreenTechniques,
       FullScreen({{"BumpMap", "texture"}, {"BampTrans", "float4"}, {"P1", "float3"}, {"P2", "float3"},
                   {"Time", "float"}, {"Direction1", "float2"}, {"Direction2", "float2"}, {"Shadows", "float"},
                   {"Vhalf", "float3"}, {"Color", "float3"}})},
      {LORVASK_FX_MOVE, "move", kFullScreenTechniques, FullScreen({{"Direction", "float2"}})},
      {LORVASK_FX_FIRE, "fire", {"Main", "AsEffect"},
       {{"WorldViewProj", "float4x4"}, {"ViewProj", "float4x4"}, {"Noise", "texture"}, {"Pattern", "texture"},
        {"c11", "float2"}, {"c12", "float2"}, {"c13", "float2"}, {"bg_scale_factor", "float2"},
        {"ColorK1", "float3"}, {"ColorK2", "float3"}, {"Mask", "texture"}, {"Background", "texture"},
        {"Brightness", "float"}, {"Density", "float"}}},
      {LORVASK_FX_EXPAND, "expand", kFullScreenTechniques, FullScreen({{"amplitude", "float2"}, {"center", "float2"}})},
      {LORVASK_FX_RADIAL_WAVE, "radial wave", kFullScreenTechniques,
       FullScreen({{"bg_scale_factor", "float2"}, {"center", "float2"}, {"frequency", "float"}, {"amplitude", "float"},
                   {"time", "float"}})},
      {LORVASK_FX_GLOW_FIZZ, "glow with fizz", kGlowTechniques, kGlowParameters},
      {LORVASK_FX_DISCHARGE, "discharge", kGlowTechniques, kGlowParameters},
      {LORVASK_FX_GLOW, "glow without fizz", kGlowTechniques, kGlowParameters},
      {LORVASK_FX_EXPLOSION, "explosion", {"Main"},
       {{"GradientTex", "texture"}, {"NoiseTex", "texture"}, {"color1", "float3"}, {"color2", "float3"},
        {"noise_shift", "float4"}, {"noise_params", "float3"}, {"time", "float2"}, {"phase_3rd", "float2"},
        {"phase_1st", "float"}}},
      {LORVASK_FX_TEXT, "text", {"Common"}, {{"Texture1", "texture"}}},
  };
  return contracts;
}
