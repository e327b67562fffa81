// List-view structures as a process of a given bitness lays them out, for
// blocks written into another process's memory. The shell's list view reads
// them with its own layout, which need not be ours: a 32-bit player on 64-bit
// Windows talks to a 64-bit shell.
//
// Addresses in these blocks are the other process's addresses, carried in a
// field of its pointer width and zero-extended: an address is an unsigned
// number, and a 32-bit address above 2 GB must not turn into a kernel address
// of a 64-bit process.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <optional>

template <typename Address>
struct RemoteLvItem {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  alignas(Address) Address pszText;
  int cchTextMax;
  int iImage;
  alignas(Address) Address lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  alignas(Address) Address puColumns;
  alignas(Address) Address piColFmt;
  int iGroup;
};

using RemoteLvItem32 = RemoteLvItem<std::uint32_t>;
using RemoteLvItem64 = RemoteLvItem<std::uint64_t>;

// Our own layout must be the header's, field for field, or the remote layouts
// describe nothing real.
using NativeLvItem = RemoteLvItem<std::uintptr_t>;
static_assert(sizeof(NativeLvItem) == sizeof(LVITEMW));
static_assert(offsetof(NativeLvItem, pszText) == offsetof(LVITEMW, pszText));
static_assert(offsetof(NativeLvItem, cchTextMax) == offsetof(LVITEMW, cchTextMax));
static_assert(offsetof(NativeLvItem, iGroup) == offsetof(LVITEMW, iGroup));

// The foreign layouts pinned to the platform ABI, so that a compiler whose own
// rules differ (8-byte fields in a 32-bit build) fails here and not in the shell.
static_assert(offsetof(RemoteLvItem64, pszText) == 24 && offsetof(RemoteLvItem64, cchTextMax) == 32);
static_assert(offsetof(RemoteLvItem32, pszText) == 20 && offsetof(RemoteLvItem32, cchTextMax) == 24);

// POINT and RECT hold only LONGs: one layout for every bitness.
static_assert(sizeof(POINT) == 2 * sizeof(std::int32_t));
static_assert(sizeof(RECT) == 4 * sizeof(std::int32_t));

// An address of the other process in the address field of its layout; none
// when it does not fit (a 64-bit address for a 32-bit process).
template <typename Address>
std::optional<Address> ToRemoteAddress(std::uint64_t address) {
  if (address > static_cast<std::uint64_t>(static_cast<Address>(~Address{0}))) return std::nullopt;
  return static_cast<Address>(address);
}

// The block that asks the list view for the text of item `item` into `textAddress`.
template <typename Address>
RemoteLvItem<Address> TextRequest(int item, Address textAddress, int textUnits) {
  RemoteLvItem<Address> request{};
  request.mask = LVIF_TEXT | LVIF_IMAGE;
  request.iItem = item;
  request.pszText = textAddress;
  request.cchTextMax = textUnits;
  return request;
}
