// Older project files for the import's tests, made by the test-side writer:
// the newest tree with a slide of every light kind (old objects, current
// object records, music and the resource manager), and the pieces it is made
// of, which other files combine with older versions.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "LegacyProjectWriter.h"
#include "render/FakeLake2D.h"

class SlideShowLight;

Bytes Uints(std::initializer_list<std::uint32_t> values);
// A picture of one colour, 4 x 3 unless told.
legacy::Picture PictureOf(const std::wstring& name, std::uint32_t rgb, int width = 4, int height = 3);

// The old object list: a fish, a flower and a 3D-in-2D array, each written
// by its own legacy record writer.
Bytes OldObjectList();
// The current object records of the later files: flows of these names.
Bytes ObjectRecords(const std::vector<std::wstring>& flowNames);
Bytes PlayList(const std::vector<std::wstring>& names);
Bytes ManagerRecord();
// An embedded water-rings light record in that mode.
Bytes RingsRecord(int mode);

// Each kind's settings as the newest records hold them.
Bytes LakeSettings();
Bytes FlameSettings();
Bytes RingSettings();
Bytes MatrixSettings();
Bytes GlobeSettings();

// Show version 3: a slide of every kind at its newest version (kind k is
// slide k), old objects on the plain slide and current object records on the
// underwater one, music and the resource manager.
struct NewestFixture {
  static constexpr std::array<const wchar_t*, 7> kNames = {L"Plain", L"Under", L"Lake", L"Flame",
                                                           L"Rings", L"Code",  L"Ball"};

  NewestFixture();
  Bytes File() const;

  // The embedded lake, with the mask key that the new lake must take over.
  FakeLake2D lake;
  // Indexed by kind.
  std::array<legacy::Picture, 7> pictures;
};

// A later-layout file read into the legacy show, not yet converted.
std::unique_ptr<SlideShowLight> ReadLegacyShow(const Bytes& file);
