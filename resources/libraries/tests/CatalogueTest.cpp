// The catalogues are well-formed XML trees of items with the attributes the
// catalogue tree knows, and every entry names a template slot of its own
// catalogue (or one of the special entries).
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuiltLibraries.h"
#include "LibraryIds.h"
#include "TemplateSlots.h"

namespace {

// One item element: its attributes keyed by local name, whether any element opened inside it, and
// how many items enclosed it (0 for children of the root).
struct CatalogueItem {
  std::map<std::wstring, std::wstring> attributes;
  bool hasChildren = false;
  int depth = 0;
};

// wellFormed is set only by a complete read; the first element becomes rootName and is kept out of
// both elementNames and items.
struct ParsedCatalogue {
  bool wellFormed = false;
  std::wstring rootName;
  std::vector<std::wstring> elementNames;
  std::vector<CatalogueItem> items;
};

// Releases the held COM pointer when it leaves scope, so every early return of Parse frees the
// stream and the reader.
template <class T>
struct Released {
  T* pointer = nullptr;
  ~Released() {
    if (pointer) pointer->Release();
  }
};

// After walking the attributes it moves the reader back to the element node, so the next Read in
// Parse continues from that element.
std::map<std::wstring, std::wstring> ReadAttributes(IXmlReader* reader) {
  std::map<std::wstring, std::wstring> attributes;
  for (HRESULT hr = reader->MoveToFirstAttribute(); hr == S_OK; hr = reader->MoveToNextAttribute()) {
    const wchar_t *name = nullptr, *value = nullptr;
    reader->GetLocalName(&name, nullptr);
    reader->GetValue(&value, nullptr);
    attributes[name] = value;
  }
  reader->MoveToElement();
  return attributes;
}

// Reads the whole document with XmlLite; any malformation fails the read.
ParsedCatalogue Parse(std::span<const std::byte> bytes) {
  ParsedCatalogue result;
  // The resource bytes are wrapped in a memory stream for XmlLite to read; a null stream makes
  // Parse return a result that is not well-formed.
  Released<IStream> stream{SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()))};
  Released<IXmlReader> reader;
  if (!stream.pointer || FAILED(CreateXmlReader(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader.pointer), nullptr)) ||
      FAILED(reader.pointer->SetInput(stream.pointer)))
    return result;
  std::vector<std::size_t> open;  // indices of the items enclosing the reader
  XmlNodeType type;
  HRESULT hr;
  while ((hr = reader.pointer->Read(&type)) == S_OK) {
    if (type == XmlNodeType_Element) {
      const wchar_t* name = nullptr;
      reader.pointer->GetLocalName(&name, nullptr);
      const bool empty = reader.pointer->IsEmptyElement();
      // The first element is the root, not an item: its children get depth 0 because nothing is on
      // the open stack yet.
      if (result.rootName.empty()) {
        result.rootName = name;
        continue;
      }
      result.elementNames.push_back(name);
      // Indices rather than pointers are kept on the stack, so they stay valid when items grows in
      // the push_back below.
      if (!open.empty()) result.items[open.back()].hasChildren = true;
      result.items.push_back({ReadAttributes(reader.pointer), false, static_cast<int>(open.size())});
      // An element like <item/> produces no EndElement node, so only non-empty items are pushed;
      // pushing an empty one would leave it open for its later siblings.
      if (!empty) open.push_back(result.items.size() - 1);
    } else if (type == XmlNodeType_EndElement && !open.empty()) {
      open.pop_back();
    }
  }
  // Read returns S_FALSE at the end of input and an error code on malformed XML, so only a read
  // that reached the end counts as well-formed.
  result.wellFormed = hr == S_FALSE;
  return result;
}

// library is a function so that each case shares the one static mapping; catalogue is the slot
// group its entries must belong to.
struct CatalogueCase {
  const MappedLibrary& (*library)();
  int id;
  Catalogue catalogue;
  int ownPictureId;  // 0: none allowed
};

std::ostream& operator<<(std::ostream& out, const CatalogueCase& c) {
  return out << "TEXT " << c.id << " of catalogue " << static_cast<int>(c.catalogue);
}

// Both add-ons use the same resource ids within their own libraries, told apart by the library
// function and the catalogue.
const CatalogueCase kCatalogueCases[] = {
    {Lorvask, LORVASK_CATALOGUE_MOVING, Catalogue::Moving, kOwnPictureMoving},
    {Lorvask, LORVASK_CATALOGUE_MOVING_MORE, Catalogue::MovingMore, 0},
    {Lorvask, LORVASK_CATALOGUE_STATIONARY, Catalogue::Stationary, kOwnPictureStationary},
    {Lorvask, LORVASK_CATALOGUE_STATIONARY_MORE, Catalogue::StationaryMore, 0},
    {Lorvask, LORVASK_CATALOGUE_BRUSHES, Catalogue::Brushes, 0},
    {LorvaskSound, LORVASK_SOUND_CATALOGUE, Catalogue::Sounds, 0},
    {FirstAddon, ADDON_CATALOGUE_MOVING, Catalogue::FirstAddonMoving, 0},
    {FirstAddon, ADDON_CATALOGUE_STATIONARY, Catalogue::FirstAddonStationary, 0},
    {SecondAddon, ADDON_CATALOGUE_MOVING, Catalogue::SecondAddonMoving, 0},
    {SecondAddon, ADDON_CATALOGUE_STATIONARY, Catalogue::SecondAddonStationary, 0},
};

const std::set<std::wstring> kKnownAttributes = {L"name",  L"separator", L"checked", L"enabled", L"text-color",
                                                 L"text-background-color", L"image", L"note", L"note-width", L"id"};

class CatalogueXml : public ::testing::TestWithParam<CatalogueCase> {
 protected:
  // COM is initialised for each test and released in TearDown; a missing TEXT resource stops the
  // test before any parsing.
  void SetUp() override {
    CoInitialize(nullptr);
    const auto bytes = GetParam().library().Find(GetParam().id, kText);
    ASSERT_TRUE(bytes.has_value());
    parsed_ = Parse(*bytes);
  }
  void TearDown() override { CoUninitialize(); }

  ParsedCatalogue parsed_;
};

TEST_P(CatalogueXml, IsAWellFormedTreeOfItems) {
  ASSERT_TRUE(parsed_.wellFormed);
  EXPECT_EQ(parsed_.rootName, L"xhtmltree");
  EXPECT_FALSE(parsed_.items.empty());
  // Every element after the root must be an item.
  for (const std::wstring& name : parsed_.elementNames) EXPECT_EQ(name, L"item");
}

TEST_P(CatalogueXml, ItemsUseOnlyKnownAttributesAndHaveNameAndId) {
  for (const CatalogueItem& item : parsed_.items) {
    for (const auto& [name, value] : item.attributes)
      EXPECT_TRUE(kKnownAttributes.contains(name)) << "unknown attribute " << testing::PrintToString(name);
    EXPECT_TRUE(item.attributes.contains(L"name"));
    ASSERT_TRUE(item.attributes.contains(L"id"));
    // The id must be decimal digits only, so that the stoi in the next test can read it.
    EXPECT_EQ(item.attributes.at(L"id").find_first_not_of(L"0123456789"), std::wstring::npos);
  }
}

// Group headings carry id 0 (they cannot be added); every other entry names
// a template slot of this catalogue with the same text, or the catalogue's
// own-picture entry.
TEST_P(CatalogueXml, EntriesNameTemplateSlotsOfThisCatalogue) {
  std::set<int> named;
  for (const CatalogueItem& item : parsed_.items) {
    const int id = std::stoi(item.attributes.at(L"id"));
    if (item.hasChildren) {
      EXPECT_EQ(id, 0) << "a heading with children must not be addable";
      continue;
    }
    // The own-picture entry is skipped only when the case allows one; with ownPictureId 0, a leaf
    // with id 0 goes on to the slot lookup and fails there.
    if (id == GetParam().ownPictureId && id != 0) continue;
    // Finds the slot by projecting each TemplateSlot to its id.
    const auto slot = std::ranges::find(kTemplateSlots, id, &TemplateSlot::id);
    ASSERT_NE(slot, kTemplateSlots.end()) << "id " << id << " is no template slot";
    EXPECT_EQ(slot->catalogue, GetParam().catalogue) << "id " << id;
    EXPECT_EQ(slot->name, item.attributes.at(L"name")) << "id " << id;
    // named catches duplicates here and lets the loop below report slots of this catalogue that no
    // entry lists.
    EXPECT_TRUE(named.insert(id).second) << "id " << id << " listed twice";
  }
  // The reverse check: every slot of this catalogue must appear as an entry.
  for (const TemplateSlot& slot : kTemplateSlots) {
    if (slot.catalogue == GetParam().catalogue) {
      EXPECT_TRUE(named.contains(slot.id)) << "slot " << slot.id << " unlisted";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, CatalogueXml, ::testing::ValuesIn(kCatalogueCases));

TEST(TemplateSlots, IdsAreUniqueAndClearOfOtherResources) {
  // Ids used by entries that are not template slots; no slot may take one of them.
  const std::set<int> special = {kOwnPictureMoving, kOwnPictureStationary, 1048, 1049, 1051};
  std::set<int> ids;
  for (const TemplateSlot& slot : kTemplateSlots) {
    EXPECT_TRUE(ids.insert(slot.id).second) << slot.id;
    EXPECT_GE(slot.id, 1000) << "pictures, meshes and catalogues use the ids below";
    EXPECT_FALSE(special.contains(slot.id)) << slot.id;
  }
}

}  // namespace
