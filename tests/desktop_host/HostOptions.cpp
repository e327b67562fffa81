/*
 * Turns the desktop host's command line into HostOptions. ParseHostOptions hands each argument to
 * Apply, which matches it against the known prefixes and sets the field that prefix names. The
 * whole parse stops with nothing at the first unknown argument or at a value that fails to parse.
 * Numbers go through ParseInt and ParsePair, which accept only plain decimal with an optional
 * leading minus. Items go through ParseHostItem. A repeated option overwrites the earlier one,
 * except --item, which appends.
 */
#include "HostOptions.h"

#include <utility>

namespace {

// At most 9 characters, sign included, keeps the value below 10^9, so it cannot overflow int. For
// example, "-40" gives 40 and then -40, while "-", "+5" or " 5" fail.
std::optional<int> ParseInt(std::wstring_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  bool negative = text.front() == L'-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return negative ? -value : value;
}

// Splits at the first comma, so "10,20,30" fails because "20,30" is not a number.
std::optional<std::pair<int, int>> ParsePair(std::wstring_view text) {
  const auto comma = text.find(L',');
  if (comma == std::wstring_view::npos) return std::nullopt;
  const auto first = ParseInt(text.substr(0, comma));
  const auto second = ParseInt(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::make_pair(*first, *second);
}

bool TakeValue(std::wstring_view argument, std::wstring_view name, std::wstring_view& value) {
  if (argument.substr(0, name.size()) != name) return false;
  value = argument.substr(name.size());
  return true;
}

// --variant= with any other value still sets workerW to false, but the false it returns fails the
// whole parse.
bool Apply(std::wstring_view argument, HostOptions& options) {
  std::wstring_view value;
  if (argument == L"--hidden") {
    options.hidden = true;
    return true;
  }
  if (TakeValue(argument, L"--variant=", value)) {
    options.workerW = value == L"workerw";
    return value == L"workerw" || value == L"progman";
  }
  if (TakeValue(argument, L"--size=", value)) {
    const auto size = ParsePair(value);
    if (!size || size->first <= 0 || size->second <= 0) return false;
    options.width = size->first;
    options.height = size->second;
    return true;
  }
  if (TakeValue(argument, L"--icon-size=", value)) {
    const auto size = ParseInt(value);
    if (!size || *size <= 0) return false;
    options.iconSize = *size;
    return true;
  }
  if (TakeValue(argument, L"--item=", value)) {
    const auto item = ParseHostItem(value);
    if (item) options.items.push_back(*item);
    return item.has_value();
  }
  // The value is stored even when empty, but an empty one, as in "--ready=", fails the parse.
  for (auto [name, field] : {std::pair{L"--ready=", &HostOptions::readyEvent},
                             std::pair{L"--quit=", &HostOptions::quitEvent},
                             std::pair{L"--report=", &HostOptions::reportFile}}) {
    if (!TakeValue(argument, name, value)) continue;
    options.*field = value;
    return !value.empty();
  }
  return false;
}

}  // namespace

// Splitting at the last '@' keeps earlier ones in the label: "a@b@3,4" gives label "a@b" at 3,4.
// An empty label is accepted.
std::optional<HostItem> ParseHostItem(std::wstring_view text) {
  const auto at = text.rfind(L'@');
  if (at == std::wstring_view::npos) return std::nullopt;
  const auto position = ParsePair(text.substr(at + 1));
  if (!position) return std::nullopt;
  return HostItem{std::wstring(text.substr(0, at)), position->first, position->second};
}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::wstring>& arguments) {
  HostOptions options;
  for (const auto& argument : arguments) {
    if (!Apply(argument, options)) return std::nullopt;
  }
  return options;
}
