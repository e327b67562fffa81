// Lists of records inside a record: an int32 count, then the elements' records.
// Elements are shared through SharedRef. A read builds the whole list aside and
// hands it over only when every element was read; a failure drops what was read
// so far.
//
// These are templates because the element classes live above the engine core;
// they are instantiated where the element type is complete.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "QN_IOF_Virtual.h"
#include "ReaderRegistry.h"
#include "SharedRef.h"
#include "StreamChecks.h"

// Writes the count and each item's record. An empty handle cannot be written
// (the reader would find one record fewer than counted), so it is refused before
// anything is written.
template <class T>
void WriteItemList(QN_IOF_Virtual& stream, const std::vector<SharedRef<T>>& items) {
  if (std::ranges::any_of(items, [](const SharedRef<T>& item) { return !item; }))
    throw std::invalid_argument("a list to be written holds an empty entry");
  WriteCount(stream, items.size());
  for (const SharedRef<T>& item : items) item->Write(stream);
}

// Reads a list whose elements are created through the registry of family F;
// an unknown tag ends the read.
template <class F>
std::vector<SharedRef<F>> ReadRegisteredList(QN_IOF_Virtual& stream) {
  return ReadCountedVector<SharedRef<F>>(stream, kMinRecordBytes, [](QN_IOF_Virtual& in) {
    return SharedRef<F>(std::unique_ptr<F>(ReadRecordOrFail<F>(in)));
  });
}

// Reads a list of items that are not registered but made by their own class:
// static std::unique_ptr<T> T::CreateFromStream(QN_IOF_Virtual&).
template <class T>
std::vector<SharedRef<T>> ReadSharedObjectList(QN_IOF_Virtual& stream) {
  return ReadCountedVector<SharedRef<T>>(stream, kMinRecordBytes,
                                         [](QN_IOF_Virtual& in) { return SharedRef<T>(T::CreateFromStream(in)); });
}

// The slide list of a slide show, in the order of the show.
template <class Slide = QN_SlideContainer>
void WriteSlideList(QN_IOF_Virtual& stream, const std::vector<SharedRef<Slide>>& slides) {
  WriteItemList(stream, slides);
}

template <class Slide = QN_SlideContainer>
std::vector<SharedRef<Slide>> ReadSlideList(QN_IOF_Virtual& stream) {
  return ReadRegisteredList<Slide>(stream);
}
