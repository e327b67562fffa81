/*
 * Names a new audio entry by its ID3 title when one can be read, otherwise by the path's last
 * component. For example, C:\music\song.mp3 without a title is named "song.mp3".
 */
#include "PLP_AudioFile.h"

#include "ID3Reader.h"

PLP_AudioFile::PLP_AudioFile(const qn_string& path) : QN_AudioFile(path) {
  ID3Reader reader;
  qn_string title;
  if (reader.Open(path)) title = reader.GetTitle();
  reader.Close();
  SetName(title.empty() ? FileNamePart(path) : title);
}

qn_string FileNamePart(const qn_string& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == qn_string::npos ? path : path.substr(separator + 1);
}
