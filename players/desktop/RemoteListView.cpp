#include "RemoteListView.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "ProcessBitness.h"
#include "RemoteLayout.h"
#include "RemoteMemory.h"

namespace {

// One block per reading holds the item request, the point and the label
// buffer; the item slot fits the larger of the two layouts.
constexpr std::size_t kItemOffset = 0;
constexpr std::size_t kPointOffset = (sizeof(RemoteLvItem64) + 7) / 8 * 8;
constexpr std::size_t kLabelOffset = kPointOffset + sizeof(POINT);
constexpr std::size_t kLabelBytes = kLabelUnits * sizeof(wchar_t);
constexpr std::size_t kBlockBytes = kLabelOffset + kLabelBytes;

using LabelBuffer = std::array<wchar_t, kLabelUnits>;

// A 32-bit sender's LPARAM reaches a 64-bit receiver widened with its sign, so
// a block address at or above 2 GB would arrive as a kernel address. Such a
// block is not offered to the shell at all.
bool PassesAsMessageParameter(std::uint64_t address) {
  if constexpr (sizeof(LPARAM) == 8) return true;
  return address < 0x80000000u;
}

qn_string LabelFrom(const LabelBuffer& units) {
  const auto end = std::find(units.begin(), units.end(), L'\0');
  return qn_string(units.begin(), end);
}

// The list view may answer with its own text pointer instead of filling our
// buffer; the text is then read from there, and a text that cannot be read
// there counts as no label. None when our own block cannot be read.
template <typename Address>
std::optional<qn_string> ReadLabel(HANDLE process, const RemoteBlock& block, const RemoteLvItem<Address>& answer) {
  LabelBuffer units{};
  const std::uint64_t text = answer.pszText;
  if (text == 0 || text == block.Address(kLabelOffset)) {
    if (!block.Read(kLabelOffset, units.data(), kLabelBytes)) return std::nullopt;
  } else if (!ReadRemote(process, text, units.data(), kLabelBytes)) {
    return qn_string();
  }
  return LabelFrom(units);
}

struct ItemAnswer {
  bool answered = false;  // false: the list view did not answer at all
  std::optional<std::pair<qn_string, POINT>> item;
};

// A message that points into `block`; when it goes unanswered the block is
// abandoned, as the shell may still answer into it.
std::optional<LRESULT> AskAbout(RemoteBlock& block, HWND listView, UINT message, WPARAM wParam, std::size_t offset) {
  const auto answer = SendToShell(listView, message, wParam, static_cast<LPARAM>(block.Address(offset)));
  if (!answer) block.Abandon();
  return answer;
}

template <typename Address>
ItemAnswer ReadItem(HWND listView, HANDLE process, RemoteBlock& block, int index) {
  const auto labelAddress = ToRemoteAddress<Address>(block.Address(kLabelOffset));
  if (!labelAddress || !PassesAsMessageParameter(block.Address(kLabelOffset))) return {};
  const RemoteLvItem<Address> request = TextRequest<Address>(index, *labelAddress, kLabelUnits);
  // An item without text leaves the buffer as it is: it must not show the
  // label of the item before.
  const POINT origin{};
  const wchar_t noText = L'\0';
  if (!block.Write(kItemOffset, &request, sizeof request) || !block.Write(kPointOffset, &origin, sizeof origin) ||
      !block.Write(kLabelOffset, &noText, sizeof noText))
    return {};
  const auto gotItem = AskAbout(block, listView, LVM_GETITEMW, 0, kItemOffset);
  if (!gotItem) return {};
  if (*gotItem == FALSE) return {true, std::nullopt};
  RemoteLvItem<Address> answer{};
  if (!block.Read(kItemOffset, &answer, sizeof answer)) return {};
  const auto label = ReadLabel(process, block, answer);
  if (!label) return {};
  const auto gotPoint = AskAbout(block, listView, LVM_GETITEMPOSITION, static_cast<WPARAM>(index), kPointOffset);
  if (!gotPoint) return {};
  if (*gotPoint == FALSE) return {true, std::nullopt};
  POINT position{};
  if (!block.Read(kPointOffset, &position, sizeof position)) return {};
  return {true, std::make_pair(*label, position)};
}

}  // namespace

std::optional<LRESULT> SendToShell(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kShellTimeoutMs,
                           &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

std::optional<int> ShellItemCount(HWND listView) {
  const auto count = SendToShell(listView, LVM_GETITEMCOUNT, 0, 0);
  if (!count || *count < 0) return std::nullopt;
  return static_cast<int>(*count);
}

bool MoveShellItem(HWND listView, int index, int x, int y) {
  const auto moved = SendToShell(listView, LVM_SETITEMPOSITION, static_cast<WPARAM>(index), MAKELPARAM(x, y));
  return moved && *moved != FALSE;
}

std::optional<RemoteListView> RemoteListView::Open(HWND listView) {
  DWORD processId = 0;
  if (listView == nullptr || GetWindowThreadProcessId(listView, &processId) == 0 || processId == 0)
    return std::nullopt;
  constexpr DWORD kAccess = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION;
  const HANDLE process = OpenProcess(kAccess, FALSE, processId);
  if (process == nullptr) return std::nullopt;
  return RemoteListView(listView, process, BitnessOf(process) == Bitness::Bits64);
}

RemoteListView::RemoteListView(HWND listView, HANDLE process, bool process64)
    : listView_(listView), process_(process), process64_(process64) {}

RemoteListView::RemoteListView(RemoteListView&& other) noexcept
    : listView_(other.listView_), process_(std::exchange(other.process_, nullptr)), process64_(other.process64_) {}

RemoteListView::~RemoteListView() {
  if (process_ != nullptr) CloseHandle(process_);
}

std::optional<IconMap> RemoteListView::ReadIcons() const {
  return process64_ ? ReadIconsAs<std::uint64_t>() : ReadIconsAs<std::uint32_t>();
}

template <typename Address>
std::optional<IconMap> RemoteListView::ReadIconsAs() const {
  const auto count = ShellItemCount(listView_);
  if (!count) return std::nullopt;
  auto block = RemoteBlock::Allocate(process_, kBlockBytes);
  if (!block) return std::nullopt;
  IconMap icons;
  for (int index = 0; index < *count; ++index) {
    const ItemAnswer answer = ReadItem<Address>(listView_, process_, *block, index);
    if (!answer.answered) return std::nullopt;
    if (!answer.item || answer.item->first.empty()) continue;
    const POINT position = answer.item->second;
    icons[answer.item->first] = IconPlace{position.x, position.y, index};
  }
  return icons;
}

std::optional<int> RemoteListView::IconHeight(int index) const {
  auto block = RemoteBlock::Allocate(process_, sizeof(RECT));
  if (!block) return std::nullopt;
  RECT request{};
  request.left = LVIR_ICON;
  if (!PassesAsMessageParameter(block->Address(0)) || !block->Write(0, &request, sizeof request))
    return std::nullopt;
  const auto got = AskAbout(*block, listView_, LVM_GETITEMRECT, static_cast<WPARAM>(index), 0);
  RECT answer{};
  if (!got || *got == FALSE || !block->Read(0, &answer, sizeof answer)) return std::nullopt;
  return static_cast<int>(answer.bottom - answer.top);
}
