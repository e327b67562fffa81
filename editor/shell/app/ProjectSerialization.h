// The project file as the editor's document reads and writes it: the magic
// string, then the body that the scene root reads or writes. The current
// magic selects the current reader; older magics belong to the legacy
// readers. Saving always writes the current format.
//
// The document class itself comes with the application framework; these are
// the steps of its Serialize and of the temporary copy that publishing hands
// to the players.
#pragma once

#include <functional>
#include <string>

#include "QN_SlideShow_Media.h"
#include "core/QN_String.h"
#include "mfc/Archive.h"

enum class ProjectFormat {
  kCurrent,  // "KVE v 4.0.0"
  kOldest,   // "KVE v 1.0.0" and "KVE v 2.0.0": one lake-mirror picture
  kLater,    // any other text: the tree of GUID-tagged records
};

// Exact comparison: case and every character count.
ProjectFormat FormatOfMagic(const qn_string& magic);

// Reads an older project (its magic already read) and converts it into the
// root's scene.
using LegacyProjectReader = std::function<void(ProjectFormat format, CArchive& archive, QN_SlideShow_Media& root)>;

// The magic, then the body by the reader that the magic selects; returns the
// format read. Without a legacy reader an older project fails as an archive
// error (genericException). Data with no string where the magic stands fails
// as notADocument.
ProjectFormat LoadProject(CArchive& archive, QN_SlideShow_Media& root, const LegacyProjectReader& legacy = {});
// The editor's legacy reader: the older layout is read whole into a legacy
// show and converted into the root's scene. A failed read leaves the root and
// the current resource manager as they were; data of a later-form magic that
// does not begin with the show's record fails as notADocument.
void ImportLegacyProject(ProjectFormat format, CArchive& archive, QN_SlideShow_Media& root);
// The current magic in the archive's Unicode string form, then the body.
void StoreProject(CArchive& archive, QN_SlideShow_Media& root);
// The document's Serialize: load or store, as the archive is.
void SerializeProject(CArchive& archive, QN_SlideShow_Media& root, const LegacyProjectReader& legacy = {});

// The whole project as a file of its own, and back (current format only).
// Failures throw CFileException or CArchiveException.
void SaveProjectFile(const std::wstring& path, QN_SlideShow_Media& root);
void LoadProjectFile(const std::wstring& path, QN_SlideShow_Media& root);

// "temp.kve" in the user's temporary folder.
std::wstring TempProjectPath();
// Writes the whole project to the temporary project file and returns its
// path. A file that cannot be created throws CFileException; the document's
// own path and modified state are not involved.
std::wstring SaveTempProject(QN_SlideShow_Media& root);
