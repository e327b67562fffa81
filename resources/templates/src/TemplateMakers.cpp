#include "TemplateMakers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "SoundTemplates.h"

namespace {

constexpr TemplateRecipe kRecipes[] = {
    {LORVASK_SOUND_CHIME, MakeChimeTemplate},
    {LORVASK_SOUND_RAIN, MakeRainTemplate},
    {LORVASK_SOUND_CHIRP, MakeChirpTemplate},
};

}  // namespace

std::span<const TemplateRecipe> TemplateRecipes() { return kRecipes; }

const TemplateRecipe* FindTemplateRecipe(int slotId) {
  const auto found = std::ranges::find(kRecipes, slotId, &TemplateRecipe::slotId);
  return found == std::end(kRecipes) ? nullptr : found;
}

const TemplateSlot& SlotById(int slotId) {
  const auto found = std::ranges::find(kTemplateSlots, slotId, &TemplateSlot::id);
  if (found == kTemplateSlots.end()) throw std::out_of_range("no template slot " + std::to_string(slotId));
  return *found;
}
