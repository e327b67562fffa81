/*
 * Pins each DX_V vertex struct to a fixed flexible-vertex-format code, byte size and list of field
 * offsets, and checks that D3DX derives the same stride from that code, so each struct matches the
 * layout its code describes to Direct3D. GridVertex is held to the size and texture-coordinate
 * offsets of DX_V::PT.
 */
#include "render/VertexFormats.h"

#include <cstddef>
#include <string>
#include <vector>

#include <d3dx9.h>
#include <gtest/gtest.h>

namespace {

struct Layout {
  std::string name;
  DWORD fvf;
  std::size_t size;
  std::vector<std::size_t> offsets;  // of the fields in order
};

// Byte offset of field f within the DX_V struct T, so each entry below reads as a list of field
// names.
#define FIELD(T, f) offsetof(DX_V::T, f)

TEST(VertexFormats, LayoutsAndCodesAreTheHardwareOnes) {
  // Every field is 4 bytes with no padding: PCT's six fields give offsets 0 to 20 and a size of
  // 24, and PNT's eight give 32.
  const Layout expected[] = {
      {"PCT", 0x142, 24, {0, 4, 8, 12, 16, 20}},
      {"PT", 0x102, 20, {0, 4, 8, 12, 16}},
      {"PNT", 0x112, 32, {0, 4, 8, 12, 16, 20, 24, 28}},
      {"PC", 0x42, 16, {0, 4, 8, 12}},
      {"RHWPCT", 0x144, 28, {0, 4, 8, 12, 16, 20, 24}},
      {"RHWPC", 0x44, 20, {0, 4, 8, 12, 16}},
      {"PT2", 0x202, 28, {0, 4, 8, 12, 16, 20, 24}},
  };
  // Listed in the same order as the expected table, because the loop pairs the two tables by
  // index.
  const Layout actual[] = {
      {"PCT", DX_V::PCT::FVF, sizeof(DX_V::PCT),
       {FIELD(PCT, x), FIELD(PCT, y), FIELD(PCT, z), FIELD(PCT, diffuse), FIELD(PCT, u), FIELD(PCT, v)}},
      {"PT", DX_V::PT::FVF, sizeof(DX_V::PT), {FIELD(PT, x), FIELD(PT, y), FIELD(PT, z), FIELD(PT, u), FIELD(PT, v)}},
      {"PNT", DX_V::PNT::FVF, sizeof(DX_V::PNT),
       {FIELD(PNT, x), FIELD(PNT, y), FIELD(PNT, z), FIELD(PNT, nx), FIELD(PNT, ny), FIELD(PNT, nz), FIELD(PNT, u),
        FIELD(PNT, v)}},
      {"PC", DX_V::PC::FVF, sizeof(DX_V::PC), {FIELD(PC, x), FIELD(PC, y), FIELD(PC, z), FIELD(PC, diffuse)}},
      {"RHWPCT", DX_V::RHWPCT::FVF, sizeof(DX_V::RHWPCT),
       {FIELD(RHWPCT, x), FIELD(RHWPCT, y), FIELD(RHWPCT, z), FIELD(RHWPCT, rhw), FIELD(RHWPCT, diffuse),
        FIELD(RHWPCT, u), FIELD(RHWPCT, v)}},
      {"RHWPC", DX_V::RHWPC::FVF, sizeof(DX_V::RHWPC),
       {FIELD(RHWPC, x), FIELD(RHWPC, y), FIELD(RHWPC, z), FIELD(RHWPC, rhw), FIELD(RHWPC, diffuse)}},
      {"PT2", DX_V::PT2::FVF, sizeof(DX_V::PT2),
       {FIELD(PT2, x), FIELD(PT2, y), FIELD(PT2, z), FIELD(PT2, u0), FIELD(PT2, v0), FIELD(PT2, u1),
        FIELD(PT2, v1)}},
  };
  // Stops before the loop if the tables differ in length, which would otherwise index past the
  // shorter one.
  ASSERT_EQ(std::size(expected), std::size(actual));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].fvf, expected[i].fvf);
    EXPECT_EQ(actual[i].size, expected[i].size);
    // The stride Direct3D itself derives from the code.
    EXPECT_EQ(D3DXGetFVFVertexSize(actual[i].fvf), expected[i].size);
    // A reordered field or added padding changes this list even when the total size still matches.
    EXPECT_EQ(actual[i].offsets, expected[i].offsets);
  }
}

TEST(VertexFormats, GridVertexIsLaidOutLikeThePositionTextureFormat) {
  // 20 bytes, with u and v where PT has them, the same as PT's table entry.
  EXPECT_EQ(sizeof(GridVertex), 20u);
  EXPECT_EQ(offsetof(GridVertex, u), offsetof(DX_V::PT, u));
  EXPECT_EQ(offsetof(GridVertex, v), offsetof(DX_V::PT, v));
}

}  // namespace
