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

// While it lives, the slide and light registries, and the scene registry for
// the full-screen effects and the fire, hold the engine's readers, as in a
// player; the editor's come back after.
class PlayerRegistries {
 public:
  PlayerRegistries();
  ~PlayerRegistries();
  PlayerRegistries(const PlayerRegistries&) = delete;
  PlayerRegistries& operator=(const PlayerRegistries&) = delete;

 private:
  ReaderRegistry<QN_SlideContainer> slides_;
  ReaderRegistry<QN_2D_Light> lights_;
  ReaderRegistry<QN_ABObj_Constructor> objects_;
};

// A project as a player reads it; the current resource manager stays current.
struct PlayerReading {
  QN_SlideShow_Light show;
  std::unique_ptr<QN_DocResManager> resources;
};
std::unique_ptr<PlayerReading> ReadAsPlayer(const Bytes& project);
// The mask pictures of a saved project, by key, as a player reads them.
std::map<MaskKey, Bytes, MaskKeyOrder> StoredMasks(const Bytes& project);

// With the editor's readers; leaves the undo stack empty and no resource
// manager current.
class SceneRootTest : public ListTest {
 protected:
  SceneRootTest();
  ~SceneRootTest() override;
};
