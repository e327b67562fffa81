// The music entry the editor makes when the user adds a music file: named by
// the title in the file's ID3 tag, or by the file name when it has none. It is
// written and read back as a plain audio entry.
#pragma once

#include "core/QN_AudioFile.h"

class PLP_AudioFile : public QN_AudioFile {
 public:
  explicit PLP_AudioFile(const qn_string& path);
};

// The part of path after its last backslash (or slash).
qn_string FileNamePart(const qn_string& path);
