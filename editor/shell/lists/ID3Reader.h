// Reads the title of a music file from its ID3 tag (the "TIT2" frame only),
// through libid3tag.
#pragma once

#include "core/QN_String.h"

struct id3_file;
struct id3_tag;

class ID3Reader {
 public:
  ID3Reader() = default;
  ID3Reader(const ID3Reader&) = delete;
  ID3Reader& operator=(const ID3Reader&) = delete;
  ~ID3Reader() { Close(); }

  // Opens the file read-only, sharing allowed; false when it cannot be read.
  bool Open(const qn_string& path);
  // The first text of the title frame; empty without a file, tag or title.
  qn_string GetTitle() const;
  void Close();

 private:
  id3_file* file_ = nullptr;
  id3_tag* tag_ = nullptr;
};
