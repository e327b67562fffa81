// The object templates that the build writes into the resource libraries: one
// maker for every template slot (TemplateSlots.h) whose engine class exists.
// A class that arrives adds its templates with one entry per slot in the table
// of TemplateMakers.cpp and a function that makes the object as its catalogue
// entry should add it; the build step, the resource scripts and the tests take
// them from there.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "TemplateSlots.h"
#include "objects/QN_ABObj.h"

using TemplateMaker = std::unique_ptr<QN_ABObj_Constructor> (*)();

struct TemplateRecipe {
  int slotId;
  TemplateMaker make;
};

std::span<const TemplateRecipe> TemplateRecipes();

// The recipe of a slot; null while the slot's class does not exist yet.
const TemplateRecipe* FindTemplateRecipe(int slotId);

// The slot of an id that TemplateSlots.h lists (std::out_of_range otherwise).
const TemplateSlot& SlotById(int slotId);

// Templates that carry data of their own (the falling leaves' mesh and
// picture) copy it from the asset folder of the build (what lorvask_assets
// wrote). Without a folder, as in the tests, they carry none and name the
// library resource alone.
void SetTemplateAssetFolder(const std::filesystem::path& folder);
// The bytes of the asset at the relative path; empty without an asset folder.
// A folder without that asset is a broken build: std::runtime_error.
std::vector<std::byte> TemplateAsset(const std::filesystem::path& relative);
