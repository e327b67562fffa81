// Keeps every engine reader in a program that reads projects (see
// core/ReaderAnchor.h). Call it once at start; it does nothing at run time.
#pragma once

void LinkEngineReaders();
