// Scene objects read back from their records through the scene registry and
// the memory stream, as the players read a slide's objects.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "TestBytes.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_ABObj.h"

// The object the record makes (none when the read fails); left gets how many
// bytes the read left.
inline std::unique_ptr<QN_ABObj_Constructor> ReadObject(const Bytes& bytes, std::uint64_t& left) {
  std::unique_ptr<QN_ABObj_Constructor> object;
  left = ReadThroughMemory(bytes, [&](QN_IOF_Virtual& stream) { object.reset(ReadSceneObject(stream)); });
  return object;
}

// The same for bytes that hold one whole record and nothing after it.
inline std::unique_ptr<QN_ABObj_Constructor> ReadWholeObject(const Bytes& bytes) {
  std::uint64_t left = 0;
  auto object = ReadObject(bytes, left);
  EXPECT_EQ(left, 0u) << "bytes left after the record";
  return object;
}

// The object of type T that bytes holding one whole record make; none when
// they make another type.
template <class T>
std::unique_ptr<T> ReadWholeObjectAs(const Bytes& bytes) {
  auto object = ReadWholeObject(bytes);
  auto* typed = dynamic_cast<T*>(object.get());
  if (typed) object.release();
  return std::unique_ptr<T>(typed);
}
