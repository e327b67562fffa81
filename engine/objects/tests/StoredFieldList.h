// The numeric fields of a record, found by writing it: every number that the
// record's writer puts on the stream (record versions aside), with its place in
// the written bytes, so that a test can store any value in any field of any
// class without a hand-made list that would fall behind the classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/QN_IOF_Virtual.h"

enum class FieldKind { Int, UInt, ULong, Int64, Float, Point, Byte, Bool };

struct StoredField {
  FieldKind kind;
  std::size_t offset;  // of the field's first byte in the written record
  std::string record;  // tag of the innermost record that writes it
  int index;           // its place among that record's numbers
};

struct WrittenRecord {
  Bytes bytes;
  std::vector<StoredField> fields;
};

// What write writes through the archive stream, and its numeric fields.
WrittenRecord WriteListingFields(const std::function<void(QN_IOF_Virtual&)>& write);

// A value to store in a field: its name and its bytes for each kind.
struct StoredValue {
  const char* name;
  bool floatOnly;  // not-a-number and the infinities
};

// 0, -1, the type's largest value, and for floats NaN and the infinities.
const std::vector<StoredValue>& ValuesToStore();
// The record with the value in the field; false when the value does not apply
// to the field's kind.
bool StoreInField(Bytes& bytes, const StoredField& field, const StoredValue& value);
// "QN_Record #3 (uint) = max".
std::string Describe(const StoredField& field, const StoredValue& value);
