// Projects embedded in exported copies of the template: the copy carries the
// project byte for byte, its scene is read back from the copy (mapped as data,
// as the program reads itself) and plays on a device with the project's
// picture, and a missing, placeholder or damaged project fails the read.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "EmbeddedProject.h"
#include "ExportedPlayer.h"
#include "PlayerOnDevice.h"
#include "PlayerTestProjects.h"
#include "core/QN_StreamError.h"
#include "desktop/DesktopPlayer.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

// An exported copy mapped as data for the length of a test.
class ExportedCopy {
 public:
  ExportedCopy(const std::wstring& name, const std::optional<ProjectBytes>& project) : path_(ExportPath(name)) {
    exported_ = ExportPlayer(path_, project);
    if (exported_) module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  ~ExportedCopy() {
    if (module_) FreeLibrary(module_);
    RemoveExport(path_);
  }
  ExportedCopy(const ExportedCopy&) = delete;
  ExportedCopy& operator=(const ExportedCopy&) = delete;

  bool Exported() const { return exported_; }
  HMODULE Module() const { return module_; }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  bool exported_ = false;
  HMODULE module_ = nullptr;
};

// What a read of the embedded project ends in.
enum class Outcome { Read, NoProject, Damaged, Other };

Outcome ReadOutcome(HMODULE module) {
  try {
    ReadEmbeddedProject(module);
    return Outcome::Read;
  } catch (unsigned int code) {
    return code == kProjectOpenError ? Outcome::NoProject : Outcome::Other;
  } catch (const QN_StreamError&) {
    return Outcome::Damaged;
  } catch (...) {
    return Outcome::Other;
  }
}

TEST(ExportedPlayer, CopyCarriesTheProjectByteForByteAndTheTemplateItsPlaceholder) {
  const ProjectBytes project = SolidPictureProject(kGreen);
  const ExportedCopy copy(L"embedded_bytes.exe", project);
  ASSERT_TRUE(copy.Exported());
  EXPECT_EQ(EmbeddedProjectBytes(copy.Path()), project);
  const auto placeholder = EmbeddedProjectBytes(PlayerTemplatePath());
  ASSERT_TRUE(placeholder.has_value());
  EXPECT_EQ(placeholder->size(), 1u);
}

struct FailingCase {
  const char* name;
  std::function<ProjectBytes()> project;
  Outcome outcome;
};

class FailingEmbeddedProject : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingEmbeddedProject, FailsTheRead) {
  const ExportedCopy copy(L"embedded_failing.exe", GetParam().project());
  ASSERT_TRUE(copy.Exported());
  ASSERT_NE(copy.Module(), nullptr);
  EXPECT_EQ(ReadOutcome(copy.Module()), GetParam().outcome);
}

ProjectBytes Truncated(std::size_t keep) {
  ProjectBytes bytes = SolidPictureProject(kGreen);
  bytes.resize(keep);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingEmbeddedProject,
    ::testing::Values(
        FailingCase{"Placeholder", [] { return ProjectBytes{std::byte{'-'}}; }, Outcome::Damaged},
        FailingCase{"MagicOnly", [] { return Truncated(RootRecordOffset()); }, Outcome::Damaged},
        FailingCase{"CutInTheMiddle", [] { return Truncated(SolidPictureProject(kGreen).size() / 2); },
                    Outcome::Damaged},
        FailingCase{"LastByteMissing", [] { return Truncated(SolidPictureProject(kGreen).size() - 1); },
                    Outcome::Damaged},
        FailingCase{"NotAProject", [] { return ProjectBytes(64, std::byte{0x41}); }, Outcome::Damaged}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy whose resource was deleted cannot be made under Wine (its resource
// update keeps the template's entry), so a module that never had one stands in.
TEST(EmbeddedProject, ModuleWithoutTheResourceHasNoProject) {
  EXPECT_EQ(ReadOutcome(GetModuleHandleW(L"kernel32.dll")), Outcome::NoProject);
}

// The exported project played through the render host on a real device.
class EmbeddedScene : public PlayerOnDevice {
 protected:
  EmbeddedScene() : PlayerOnDevice(kWidth, kHeight) {}

  void SetUp() override {
    PlayerOnDevice::SetUp();
    if (HasFatalFailure()) return;
    player_ = std::make_unique<DesktopPlayer>(desktop_, true);
    ASSERT_TRUE(player_->Init(window_, window_));
  }
};

TEST_F(EmbeddedScene, ExportedCopyPlaysItsOwnPicture) {
  for (const std::uint32_t rgb : {kGreen, kBlue}) {
    SCOPED_TRACE(rgb);
    const ExportedCopy copy(L"embedded_scene.exe", SolidPictureProject(rgb));
    ASSERT_NE(copy.Module(), nullptr);
    player_->PlayProject(ReadEmbeddedProject(copy.Module()));
    player_->SetPicturePosition(0);
    const Pixels frame = Frame();
    ASSERT_EQ(frame.width, static_cast<UINT>(kWidth));
    EXPECT_EQ(frame.CountRgb(rgb, 0, 0, kWidth, kHeight), static_cast<std::size_t>(kWidth * kHeight));
  }
}

TEST_F(EmbeddedScene, MagicStringIsReadButNotCompared) {
  const ExportedCopy copy(L"embedded_magic.exe", SolidPictureProject(kGreen, L"KVE v 2.0.0"));
  ASSERT_NE(copy.Module(), nullptr);
  player_->PlayProject(ReadEmbeddedProject(copy.Module()));
  player_->SetPicturePosition(0);
  EXPECT_EQ(Frame().RgbAt(kWidth / 2, kHeight / 2), kGreen);
}

TEST_F(EmbeddedScene, WithoutAProjectNothingRenders) {
  const ExportedCopy copy(L"embedded_closed.exe", SolidPictureProject(kGreen));
  ASSERT_NE(copy.Module(), nullptr);
  player_->PlayProject(ReadEmbeddedProject(copy.Module()));
  ASSERT_EQ(player_->RenderFrame(), S_OK);
  player_->CloseProject();
  EXPECT_EQ(player_->RenderFrame(), E_FAIL);
}

}  // namespace
