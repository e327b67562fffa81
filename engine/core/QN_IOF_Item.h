// Base of every persistent class. An item writes itself as an object record:
// its class tag, an int version, then its fields (see ObjectRecord.h). Items are
// never read through an operation of their own: a reader from the registries
// (ReaderRegistry.h) or the class's own CreateFromStream makes them.
//
// Write is const: writing changes no object of the scene. What a write must
// record elsewhere (the data behind a link) goes into the current document
// resource manager.
#pragma once

#include "QN_IOF_Virtual.h"

class QN_IOF_Item {
 public:
  virtual ~QN_IOF_Item() = default;
  virtual void Write(QN_IOF_Virtual& stream) const = 0;

 protected:
  QN_IOF_Item() = default;
  QN_IOF_Item(const QN_IOF_Item&) = default;
  QN_IOF_Item& operator=(const QN_IOF_Item&) = default;
};
