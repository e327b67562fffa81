#include "ID3Reader.h"

#include <fcntl.h>
#include <id3tag.h>
#include <io.h>
#include <share.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeWith {
  void operator()(void* memory) const { std::free(memory); }
};

}  // namespace

// The file is opened by its UTF-16 path, so names outside the system code page
// open too.
bool ID3Reader::Open(const qn_string& path) {
  Close();
  const int fd = _wsopen(path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO);
  if (fd == -1) return false;
  file_ = id3_file_fdopen(fd, ID3_FILE_MODE_READONLY);
  if (!file_) {
    _close(fd);  // libid3tag leaves the descriptor open when it fails
    return false;
  }
  tag_ = id3_file_tag(file_);
  return true;
}

// The text is taken as UTF-16 directly from the tag's Unicode form: the same
// as its Latin-1 form for Latin-1 titles, and no characters lost for others.
qn_string ID3Reader::GetTitle() const {
  if (!file_ || !tag_) return {};
  id3_frame* frame = id3_tag_findframe(tag_, "TIT2", 0);
  if (!frame) return {};
  const id3_field* field = id3_frame_field(frame, 1);
  if (!field || id3_field_getnstrings(field) == 0) return {};
  const id3_ucs4_t* text = id3_field_getstrings(field, 0);
  if (!text) return {};
  const std::unique_ptr<id3_utf16_t, FreeWith> utf16(id3_ucs4_utf16duplicate(text));
  if (!utf16) return {};
  qn_string title;
  for (const id3_utf16_t* unit = utf16.get(); *unit; ++unit) title.push_back(static_cast<wchar_t>(*unit));
  return title;
}

void ID3Reader::Close() {
  if (file_) id3_file_close(file_);
  file_ = nullptr;
  tag_ = nullptr;
}
