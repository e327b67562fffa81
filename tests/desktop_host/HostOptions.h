// The command line of the desktop-host program (see DesktopHostProtocol.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HostItem {
  std::wstring label;
  int x = 0;
  int y = 0;
};

struct HostOptions {
  bool workerW = false;
  int width = 800;
  int height = 600;
  int iconSize = 32;
  bool hidden = false;
  std::vector<HostItem> items;
  std::wstring readyEvent;
  std::wstring quitEvent;
  std::wstring reportFile;
};

// "LABEL@X,Y"; the label may itself hold '@', the last one separates.
std::optional<HostItem> ParseHostItem(std::wstring_view text);

// None when an argument is unknown or malformed.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::wstring>& arguments);
