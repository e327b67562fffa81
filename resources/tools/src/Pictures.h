// The stock pictures, each drawn from scratch. Sizes and layouts that the
// programs rely on are noted with each.
#pragma once

#include "Image.h"

// The default picture of every picture link: a lake in the mountains at the
// end of the day, 1024 x 768.
Image DrawStockLandscape();

// Skin of the butterfly body mesh: u goes round the body, v from the head
// (top) to the tail (bottom).
Image DrawButterflyBody();

// A butterfly wing (the catalogue's butterflies): u from the wing's root (0)
// to its tip (1), v from its front edge (0) to its back edge (1), as the wing
// mesh maps it; the mesh's outline cuts the wing's shape.
Image DrawButterflyWing();
// An autumn leaf on transparency, stalk at the bottom, filling the picture
// (the falling leaves' card mesh is mapped flat across it).
Image DrawLeaf();
// Flame shapes, read in the red channel: bright at the foot (bottom row),
// tongues reaching up, repeating left to right. The band of the flame light
// is wide and low; the fire object's picture has a few tall tongues.
Image DrawFlameBand();
Image DrawFireShape();
// Turbulence for the flames, repeating both ways (they scroll it upwards):
// soft clouds for the first flame shape, upward streaks for the second.
Image DrawFireNoise();
Image DrawStreakNoise();

// The falling-code glyphs: one column of white glyphs on transparency. The
// light cuts the strip into (height / width + 2) equal slots, one glyph each.
Image DrawGlyphStrip();

// The glass ball's highlight and rim shade (over the ball's disc, which fills
// the picture), and the stand it rests on.
Image DrawGlassHighlight();
Image DrawGlassShade();
Image DrawGlassStand();

// Distortion maps, repeating both ways: red and green hold a shift around
// 0.5. The flame's is soft turbulence, the water's the slopes of ripples.
Image DrawFlameBump();
Image DrawWaterBump();

// The clock: the face fills the picture's inscribed circle (mapped flat onto
// the clock mesh's disc); one hand pointing up, pivot near the bottom, drawn
// over the whole picture (the hand meshes squeeze it to their shape).
Image DrawClockFace();
Image DrawClockHands();

// The pattern brush's stock pattern: a tile of flowers on transparency that
// joins itself seamlessly on every side.
Image DrawPatternTile();

// The particle templates' pictures, on transparency, facing right: a strip of
// four 96 x 64 frames of a bird beating its wings, a fish (128 x 64), a ghost
// (96 x 128), a sparkle (64 x 64), a fog cloud (256 x 256), an upright
// lightning bolt (128 x 256) and a light ray brightest at its top (64 x 256).
Image DrawBirdStrip();
Image DrawFish();
Image DrawGhost();
Image DrawSparkle();
Image DrawFogCloud();
Image DrawLightningBolt();
Image DrawLightRay();
Image DrawRainDrop();
Image DrawGrassBlade();
Image DrawFlower();
// Four frames of 128 x 128 side by side.
Image DrawDischargeStrip();

// The backgrounds of the example projects, 1024 x 768 each: a reef under
// water (sand, rocks and weed below, light from above), a forest clearing
// with a pond, a city skyline at night, and a bay whose lower part is open
// water for the lake mirror to cover.
Image DrawAquarium();
Image DrawForest();
Image DrawNightCity();
Image DrawSeascape();

// The programs' own pictures (ProgramPictureIds.h): tiling wave heights in
// grey, and the edit handles, white with a dark rim on transparency: brackets
// into the left-top, right-top, right-bottom and left-bottom corners, and a
// ring.
Image DrawWaveHeights();
Image DrawHandleLeftTop();
Image DrawHandleRightTop();
Image DrawHandleRightBottom();
Image DrawHandleLeftBottom();
Image DrawHandleRing();

// The direction control's arrow, pointing right, on transparency.
Image DrawDirectionArrow();
