// Helpers of the scene root's tests (the user's control and the undo-stack
// fixture come from the list tests): a project saved and loaded through the
// editor's document steps over an archive on a file, and the registries as a
// player has them (engine readers only), for reading what the editor saved.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "ListTestSupport.h"
#include "ProjectSerialization.h"
#include "QN_SlideShow_Media.h"
#include "TestSupport.h"
#include "core/ReaderRegistry.h"

Bytes SaveProjectBytes(QN_SlideShow_Media& root);
void LoadProjectBytes(QN_SlideShow_Media& root, const Bytes& bytes, const LegacyProjectReader& legacy = {});

// While it lives, the slide and light registries hold the engine's readers,
// as in a player; the editor's come back after.
class PlayerRegistries {
 public:
  PlayerRegistries();
  ~PlayerRegistries();
  PlayerRegistries(const PlayerRegistries&) = delete;
  PlayerRegistries& operator=(const PlayerRegistries&) = delete;

 private:
  ReaderRegistry<QN_SlideContainer> slides_;
  ReaderRegistry<QN_2D_Light> lights_;
};

// With the editor's readers; leaves the undo stack empty and no resource
// manager current.
class SceneRootTest : public ListTest {
 protected:
  SceneRootTest();
  ~SceneRootTest() override;
};
