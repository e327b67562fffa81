// What each effect of the library must offer: its techniques and its
// parameters with their types, as the effect classes set them.
#pragma once

#include <string>
#include <vector>

struct ParameterContract {
  std::string name;
  std::string type;  // "float", "float2".."float4", "float4x4", "texture"
};

struct EffectContract {
  int id;
  std::string name;
  std::vector<std::string> techniques;
  std::vector<ParameterContract> parameters;
};

const std::vector<EffectContract>& EffectContracts();
