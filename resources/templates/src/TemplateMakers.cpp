/*
 * Holds the table that pairs slot ids with the functions that make their templates, and the
 * lookups over it and over the slot table. It also keeps a process-wide asset folder. That folder
 * is set before templates are made, and TemplateAsset reads bytes from it for the makers that need
 * data.
 */
#include "TemplateMakers.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "AddonTemplates.h"
#include "EffectTemplates.h"
#include "FireTemplates.h"
#include "FlowingAndPlacedTemplates.h"
#include "MeshTemplates.h"
#include "SoundTemplates.h"
#include "SpriteEffectTemplates.h"
#include "SpriteTemplates.h"

namespace {

// Empty until SetTemplateAssetFolder is called; empty means there is no asset folder.
std::filesystem::path g_assetFolder;

// TemplateRecipes yields entries in this order, so records and fragment lines are written in it
// too. For a repeated id, FindTemplateRecipe returns the first entry.
constexpr TemplateRecipe kRecipes[] = {
    {1101, MakeBirdsTemplate},
    {1102, MakeFishTemplate},
    {1104, MakeGhostsTemplate},
    {1105, MakeSparklesTemplate},
    {1112, MakeFogTemplate},
    {1113, MakeLightningTemplate},
    {1204, MakeLightRaysTemplate},
    {1308, MakeFireTemplate},
    {LORVASK_SOUND_CHIME, MakeChimeTemplate},
    {LORVASK_SOUND_RAIN, MakeRainTemplate},
    {LORVASK_SOUND_CHIRP, MakeChirpTemplate},
    {1301, MakeWavesTemplate},
    {1302, MakeRadialWaveTemplate},
    {1303, MakeWaterTemplate},
    {1305, MakeMoveTemplate},
    {1306, MakeExpandTemplate},
    {1307, MakeBlinkingLightTemplate},
    {1309, MakeBackgroundCopyTemplate},
    {1310, MakePatternBrushTemplate},
    {1311, MakeOwnPatternBrushTemplate},
    {1211, MakeExplosionTemplate},
    {1212, MakeDischargeTemplate},
    {1214, MakeTextTemplate},
    {1111, MakeFallingRainTemplate},
    {1115, MakeFlowOfImagesTemplate},
    {1202, MakeFlowerTemplate},
    {1203, MakeGrassTemplate},
    {1213, MakeSparkingDischargeTemplate},
    {1103, MakeButterfliesTemplate},
    {1114, MakeFallingLeavesTemplate},
    {1201, MakeClockTemplate},
    {3101, MakeGoldfishTemplate},
    {3102, MakeNightGhostsTemplate},
    {3111, MakeMorningRaysTemplate},
    {3201, MakeSwallowsTemplate},
    {3202, MakeFirefliesTemplate},
    {3211, MakeMistTemplate},
};

}  // namespace

std::span<const TemplateRecipe> TemplateRecipes() { return kRecipes; }

const TemplateRecipe* FindTemplateRecipe(int slotId) {
  const auto found = std::ranges::find(kRecipes, slotId, &TemplateRecipe::slotId);
  // On a C array the iterator is a pointer, so a hit returns the address of the table entry
  // itself. That address stays valid for the whole run.
  return found == std::end(kRecipes) ? nullptr : found;
}

const TemplateSlot& SlotById(int slotId) {
  const auto found = std::ranges::find(kTemplateSlots, slotId, &TemplateSlot::id);
  // Throws instead of returning null, so makers can use the slot without a check.
  if (found == kTemplateSlots.end()) throw std::out_of_range("no template slot " + std::to_string(slotId));
  return *found;
}

void SetTemplateAssetFolder(const std::filesystem::path& folder) { g_assetFolder = folder; }

std::vector<std::byte> TemplateAsset(const std::filesystem::path& relative) {
  // Checked before opening, so an unset folder never reads a path relative to the working
  // directory.
  if (g_assetFolder.empty()) return {};
  std::ifstream in(g_assetFolder / relative, std::ios::binary);
  if (!in) throw std::runtime_error("missing asset " + (g_assetFolder / relative).string());
  std::vector<std::byte> bytes;
  // istreambuf_iterator copies every byte, whitespace included.
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) bytes.push_back(static_cast<std::byte>(*it));
  return bytes;
}
