// Every library effect compiles with D3DXCreateEffect on a real device, as the
// programs compile it, and offers exactly the techniques and parameters its
// effect classes use, with the types they set; every pass fits the ps_2_0
// limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "BuiltLibraries.h"
#include "EffectContracts.h"
#include "EffectDevice.h"
#include "ShaderBudget.h"

namespace {

// Maps a parameter to the type strings of EffectContracts: any texture kind reads as "texture", a
// float vector as floatN by its columns, any other float class as floatRxC, so a 4x4 matrix gives
// "float4x4"; all else is "other".
std::string TypeOf(const D3DXPARAMETER_DESC& desc) {
  switch (desc.Type) {
    case D3DXPT_TEXTURE:
    case D3DXPT_TEXTURE1D:
    case D3DXPT_TEXTURE2D:
    case D3DXPT_TEXTURE3D:
    case D3DXPT_TEXTURECUBE: return "texture";
    case D3DXPT_FLOAT:
      if (desc.Class == D3DXPC_SCALAR) return "float";
      if (desc.Class == D3DXPC_VECTOR) return "float" + std::to_string(desc.Columns);
      return "float" + std::to_string(desc.Rows) + "x" + std::to_string(desc.Columns);
    default: return "other";
  }
}

// Relies on the sampler types being contiguous from D3DXPT_SAMPLER to D3DXPT_SAMPLERCUBE.
bool IsSampler(const D3DXPARAMETER_DESC& desc) {
  return desc.Type >= D3DXPT_SAMPLER && desc.Type <= D3DXPT_SAMPLERCUBE;
}

class LibraryEffect : public ::testing::TestWithParam<EffectContract> {
 protected:
  // One device serves the whole suite: created before its first test and deleted after its last.
  static void SetUpTestSuite() { device_ = new EffectDevice(); }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }

  void SetUp() override {
    // Effects are looked up in the main library as RT_RCDATA under the contract's id.
    const auto compiled = Lorvask().Find(GetParam().id, RT_RCDATA);
    ASSERT_TRUE(compiled.has_value()) << "RT_RCDATA " << GetParam().id;
    std::string errors;
    effect_ = device_->LoadEffect(*compiled, &errors);
    ASSERT_TRUE(effect_) << errors;
    ASSERT_EQ(effect_->GetDesc(&desc_), D3D_OK);
  }

  static EffectDevice* device_;
  Com<ID3DXEffect> effect_;
  D3DXEFFECT_DESC desc_{};
};

EffectDevice* LibraryEffect::device_ = nullptr;

TEST_P(LibraryEffect, OffersExactlyItsTechniques) {
  std::set<std::string> offered;
  // Techniques are gathered by index; comparing sets ignores their order in the effect.
  for (UINT i = 0; i < desc_.Techniques; ++i) {
    D3DXTECHNIQUE_DESC technique{};
    ASSERT_EQ(effect_->GetTechniqueDesc(effect_->GetTechnique(i), &technique), D3D_OK);
    offered.insert(technique.Name);
  }
  const std::set<std::string> expected(GetParam().techniques.begin(), GetParam().techniques.end());
  EXPECT_EQ(offered, expected);
}

// Samplers are how an effect reads its textures, not values its classes set.
TEST_P(LibraryEffect, AcceptsExactlyItsParametersWithTheirTypes) {
  std::map<std::string, std::string> accepted;
  for (UINT i = 0; i < desc_.Parameters; ++i) {
    D3DXPARAMETER_DESC parameter{};
    ASSERT_EQ(effect_->GetParameterDesc(effect_->GetParameter(nullptr, i), &parameter), D3D_OK);
    // Keyed by name, so the comparison with the contract ignores order but not type.
    if (!IsSampler(parameter)) accepted[parameter.Name] = TypeOf(parameter);
  }
  std::map<std::string, std::string> expected;
  for (const ParameterContract& parameter : GetParam().parameters) expected[parameter.name] = parameter.type;
  EXPECT_EQ(accepted, expected);
}

// The mask preview alone is drawn by the fixed-function stages: it colours by
// the texture factor, which no pixel shader can read.
bool DrawnByFixedFunction(const std::string& technique) { return technique == "DrawMaskPreview"; }

TEST_P(LibraryEffect, EveryTechniqueValidatesAndFitsPs20) {
  for (const std::string& name : GetParam().techniques) {
    SCOPED_TRACE(name);
    const D3DXHANDLE technique = effect_->GetTechniqueByName(name.c_str());
    ASSERT_NE(technique, nullptr);
    // ValidateTechnique checks the technique against this device's capabilities.
    EXPECT_EQ(effect_->ValidateTechnique(technique), D3D_OK);
    D3DXTECHNIQUE_DESC desc{};
    ASSERT_EQ(effect_->GetTechniqueDesc(technique, &desc), D3D_OK);
    for (UINT pass = 0; pass < desc.Passes; ++pass) {
      D3DXPASS_DESC passDesc{};
      ASSERT_EQ(effect_->GetPassDesc(effect_->GetPass(technique, pass), &passDesc), D3D_OK);
      if (DrawnByFixedFunction(name)) {
        EXPECT_EQ(passDesc.pPixelShaderFunction, nullptr);
        continue;
      }
      ASSERT_NE(passDesc.pPixelShaderFunction, nullptr);
      const ShaderSlots slots = CountSlots(passDesc.pPixelShaderFunction);
      // 0xFFFF0200 is the version token of ps_2_0; 64 arithmetic and 32 texture instruction slots
      // are the ps_2_0 limits.
      EXPECT_EQ(slots.version, 0xFFFF0200u) << "ps_2_0";
      EXPECT_LE(slots.arithmetic, 64);
      EXPECT_LE(slots.texture, 32);
    }
  }
}

// Test names may hold only letters, digits and underscores, so spaces become underscores and
// commas are dropped; "glow with fizz" becomes "glow_with_fizz".
INSTANTIATE_TEST_SUITE_P(Lorvask, LibraryEffect, ::testing::ValuesIn(EffectContracts()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           std::erase(name, ',');
                           return name;
                         });

}  // namespace
