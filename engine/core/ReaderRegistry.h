// Registries that create persistent objects from a stream by class name.
//
// A family is the base class that a registry hands out: QN_ABObj_Constructor
// (scene objects and effects), QN_2D_Light (2D lights), QN_SlideContainer
// (slides). Each family has one registry, a map from class name (compared code
// unit by code unit) to a reader; the registries are function-local statics,
// made on first use, so readers may register from any static initialiser.
//
// How a class C of family F becomes readable:
//
//   1. C is default-constructible, derives from F, and has a static field reader
//        static void ReadFields(QN_IOF_Virtual& stream, C& object, int version);
//      that reads C's fields (after the tag and version, which the registry has
//      already read), including its base class's nested record where C's format
//      puts it, and accepts every version from 1 to C's current one. The reader
//      must be C's own (not inherited from a base): the templates check its type.
//   2. C's .cpp holds one static engine reader:
//        static IOF_Virtual_ReaderT_II<C, F> reader(L"C");   // any family
//        static IOF_Virtual_ReaderT<C> reader(L"C");         // scene family
//   3. The editor, for a class that it edits through a wrapper W (derived from C,
//      default-constructible), holds one static override reader in W's .cpp:
//        static IOF_OverrideVirtualReader_II<W, C, F> reader(L"C");
//        static IOF_OverrideVirtualReader<W, C> reader(L"C");  // scene family
//      The editor's registry then yields W for records of C; the players, which
//      link no wrappers, yield C. The stored bytes are the same.
//
// The result does not depend on the order in which static initialisers of
// different files run: an engine reader registers only while C's "registered"
// flag is clear and then sets it; an override reader does the same and then
// registers itself unconditionally. Override first: the engine reader finds the
// flag set. Engine first: the override replaces it. Either way the override wins.
//
// Lookup: ReadRecord<F> reads the tag and version and lets the tag's reader
// create the object; for an unknown tag it returns none. Records carry no length,
// so nothing after an unknown record can be read: callers must end the whole
// read (ReadRecordOrFail does), never skip or put an empty entry in its place.
#pragma once

#include <concepts>
#include <map>
#include <memory>

#include "ObjectRecord.h"
#include "QN_IOF_Virtual.h"
#include "QN_String.h"
#include "StreamChecks.h"

class QN_ABObj_Constructor;
class QN_2D_Light;
class QN_SlideContainer;

// The one operation of a reader: make a new object of family F (owned by the
// caller) and read its fields. Readers are static objects, never deleted.
template <class F>
class IOF_Virtual_ReaderII {
 public:
  virtual F* Create(QN_IOF_Virtual& stream, int version) = 0;

 protected:
  IOF_Virtual_ReaderII() = default;
  ~IOF_Virtual_ReaderII() = default;
};

using IOF_Virtual_Reader = IOF_Virtual_ReaderII<QN_ABObj_Constructor>;

template <class F>
using ReaderRegistry = std::map<qn_string, IOF_Virtual_ReaderII<F>*>;

// The registry of family F.
template <class F>
ReaderRegistry<F>& RegistryOf() {
  static ReaderRegistry<F> registry;
  return registry;
}

ReaderRegistry<QN_ABObj_Constructor>& GetReaderRegistry();
ReaderRegistry<QN_2D_Light>& GetLightReaderRegistry();
ReaderRegistry<QN_SlideContainer>& GetSlideReaderRegistry();

// Whether some reader of C has registered in this program. A byte that is zero
// before any initialiser runs, so no reader can see it unset after another set it.
template <class C>
struct ReaderRegistration {
  static inline bool registered = false;
};

template <class C>
concept HasOwnFieldReader = requires {
  { &C::ReadFields } -> std::same_as<void (*)(QN_IOF_Virtual&, C&, int)>;
};

template <class C, class F>
concept ReadableMemberOf = std::derived_from<C, F> && std::default_initializable<C> && HasOwnFieldReader<C>;

// The engine reader of class C in family F.
template <class C, class F>
  requires ReadableMemberOf<C, F>
class IOF_Virtual_ReaderT_II : public IOF_Virtual_ReaderII<F> {
 public:
  explicit IOF_Virtual_ReaderT_II(const qn_string& name) {
    if (ReaderRegistration<C>::registered) return;
    RegistryOf<F>()[name] = this;
    ReaderRegistration<C>::registered = true;
  }

  F* Create(QN_IOF_Virtual& stream, int version) override {
    auto object = std::make_unique<C>();
    C::ReadFields(stream, *object, version);
    return object.release();
  }
};

// The editor reader: creates the wrapper W and reads C's fields into it.
template <class W, class C, class F>
  requires ReadableMemberOf<C, F> && std::derived_from<W, C> && std::default_initializable<W>
class IOF_OverrideVirtualReader_II : public IOF_Virtual_ReaderT_II<C, F> {
 public:
  explicit IOF_OverrideVirtualReader_II(const qn_string& name) : IOF_Virtual_ReaderT_II<C, F>(name) {
    RegistryOf<F>()[name] = this;
  }

  F* Create(QN_IOF_Virtual& stream, int version) override {
    auto object = std::make_unique<W>();
    C::ReadFields(stream, *object, version);
    return object.release();
  }
};

template <class C>
using IOF_Virtual_ReaderT = IOF_Virtual_ReaderT_II<C, QN_ABObj_Constructor>;

template <class W, class C>
using IOF_OverrideVirtualReader = IOF_OverrideVirtualReader_II<W, C, QN_ABObj_Constructor>;

// Reads one record of family F: a new object (owned by the caller), or none when
// the tag is not registered (after the tag and version have been read).
template <class F>
F* ReadRecord(QN_IOF_Virtual& stream) {
  const RecordHeader header = ReadRecordHeader(stream);
  const ReaderRegistry<F>& registry = RegistryOf<F>();
  const auto reader = registry.find(header.tag);
  if (reader == registry.end()) return nullptr;
  return reader->second->Create(stream, header.version);
}

// The same, ending the read when the tag is unknown.
template <class F>
F* ReadRecordOrFail(QN_IOF_Virtual& stream) {
  F* object = ReadRecord<F>(stream);
  if (!object) FailRead(stream, "unknown class tag");
  return object;
}

QN_ABObj_Constructor* ReadSceneObject(QN_IOF_Virtual& stream);
QN_2D_Light* ReadLightRecord(QN_IOF_Virtual& stream);
QN_SlideContainer* ReadSlideRecord(QN_IOF_Virtual& stream);
