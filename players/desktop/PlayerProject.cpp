#include "PlayerProject.h"

#include "core/ProjectFile.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/QN_StreamError.h"
#include "core/ResourceBuffer.h"

namespace {

ResourceBuffer OpenProjectFile(const std::wstring& path) {
  try {
    return ResourceBuffer::OpenFile(path);
  } catch (const QN_StreamError& error) {
    if (error.kind() == QN_StreamError::Kind::CannotOpen) throw kProjectOpenError;
    throw;
  }
}

}  // namespace

// The buffer stream's string reader is the player's: the Unicode form only
// (marker FF FE FF, then a 1-, 2- or 4-byte length), which is all the editor
// writes; a missing marker fails the read like any other damage.
PlayerProject ReadPlayerProject(const std::wstring& path) {
  ResourceBuffer file = OpenProjectFile(path);
  QN_IOF_R<ResourceBuffer> stream(&file);
  if (ReadProjectMagic(stream) != kProjectMagic) throw QN_Error(kOutdatedFormatMessage);
  return ReadPlayerProjectBody(stream);
}

PlayerProject ReadPlayerProjectBody(QN_IOF_Virtual& stream) {
  auto scene = std::make_unique<QN_SlideShow_Light>();
  auto resources = ReadProjectBody(stream, [&scene](QN_IOF_Virtual& in, int version) {
    QN_SlideShow_Light::ReadFields(in, *scene, version);
  });
  return PlayerProject{std::move(resources), std::move(scene)};
}
