/*
 * Finds the project resource in the module, wraps its bytes in a buffer stream, skips the magic
 * string and reads the project body that follows.
 */
#include "EmbeddedProject.h"

#include "core/ProjectFile.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/ResourceBuffer.h"
#include "core/ResourceLibrary.h"

PlayerProject ReadEmbeddedProject(HMODULE module) {
  const auto block = FindModuleResource(module, kEmbeddedProjectId, kEmbeddedProjectType);
  if (!block || block->empty()) throw kProjectOpenError;
  ResourceBuffer buffer(*block);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  ReadProjectMagic(stream);
  return ReadPlayerProjectBody(stream);
}
