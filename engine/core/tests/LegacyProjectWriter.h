// Older project files as the earlier editors wrote them, made byte by byte
// for the tests: the first layout (one lake-mirror picture) and the tree of
// GUID-tagged records with the version branches of every record. Object
// lists and embedded engine records come in as bytes, written by the classes
// that own those forms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"

namespace legacy {

inline constexpr std::wstring_view kShowGuid = L"{06545D1B-597B-4B32-8617-611AD97401D9}";
inline constexpr std::wstring_view kSlideItemGuid = L"{A5BFFE60-97AA-4859-AFC7-6507CDBEE0AC}";
inline constexpr std::wstring_view kBaseGuid = L"{EBD7AA0F-85F6-4082-BAA5-E1FC6D2FA4BB}";
// Indexed by light kind.
inline constexpr std::wstring_view kLightGuids[7] = {
    L"{101835D9-E996-4450-9D4A-D17387E726DE}", L"{EEC95C24-AAC2-4D6F-A94C-DE6C73D6EA84}",
    L"{203E2CAA-3CA2-4F48-94AC-57C4C6D1DEEB}", L"{0BB71847-D077-40F3-9E08-26BB99387C86}",
    L"{390C6F8E-E78E-499B-BD8A-193867835F8C}", L"{3626F43B-7D2E-41A4-B0BA-ADC2A2B8A7D1}",
    L"{AA97DE2A-7BCD-4276-8A2A-A736B86A63BF}"};

// int32 count of UTF-16 units, then the units.
Bytes GuidText(std::wstring_view text);
Bytes Prologue(std::wstring_view guid, int version);
// string name, int32 size, the bytes.
Bytes NameFirstBlob(const Bytes& data, const std::wstring& name);
// int32 size, the bytes, string name.
Bytes SizeFirstBlob(const Bytes& data, const std::wstring& name);
// int resource id, string module, the blob size first.
Bytes FileLink(int id, const std::wstring& module, const Bytes& data, const std::wstring& name);

// The record every legacy light begins with. objects: for version 2 the old
// object list, for version 3 the object record list (count included);
// nothing for versions 0 and 1.
struct Base {
  int version = 1;
  std::wstring fadeIn = L"1";
  std::wstring fadeOut = L"1";
  std::wstring show = L"10";
  Bytes objects;
};
Bytes BaseRecord(const Base& base);

// A legacy light record of the kind: its header, the base record, then the
// kind's own fields as given.
Bytes LightRecord(int kind, int version, const Base& base, const Bytes& ownFields);

struct Picture {
  Bytes data;
  std::wstring name;
};
Bytes SlideItem(int version, int kind, const std::wstring& name, const Picture& picture, const Bytes& lightRecord);

// The show record: header, the items, then (from version 2) the play list
// record list and (in version 3) the resource manager record.
Bytes SlideShow(int version, const std::vector<Bytes>& items, const Bytes& playList = {}, const Bytes& manager = {});

Bytes FirstLayout(unsigned int waterHeight, unsigned int waveSpeed, const Picture& picture);

// The magic string, then the body.
Bytes Project(const std::wstring& magic, const Bytes& body);

}  // namespace legacy
