#include "mfc/File.h"

namespace {

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  if (slash == 0 || path[slash - 1] == L':') return path.substr(0, slash + 1);  // "\\x" or "C:\\x"
  return path.substr(0, slash);
}

DWORD AccessFor(UINT flags) {
  switch (flags & 0x3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

DWORD ShareFor(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // exclusive, also for the compatibility mode 0
  }
}

// What a replaced file keeps of its attributes (read-only files are never
// replaced).
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

[[noreturn]] void ThrowLastError(const std::wstring& fileName) {
  const DWORD error = GetLastError();
  AfxThrowFileException(CFileException::OsErrorToCause(error), error, fileName);
}

}  // namespace

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
  CFileException error(CFileException::none, 0);
  if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile() { Abort(); }

bool CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
  Abort();
  m_strFileName = fileName ? fileName : L"";
  const DWORD creation = (openFlags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
  m_hFile = CreateFileW(fileName, AccessFor(openFlags), ShareFor(openFlags), nullptr, creation,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hFile != INVALID_HANDLE_VALUE) return true;
  if (error) {
    const DWORD osError = GetLastError();
    *error = CFileException(CFileException::OsErrorToCause(osError), osError, m_strFileName);
  }
  return false;
}

UINT CFile::Read(void* buffer, UINT count) {
  DWORD done = 0;
  if (count != 0 && !ReadFile(m_hFile, buffer, count, &done, nullptr)) ThrowLastError(m_strFileName);
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  DWORD done = 0;
  if (count == 0) return;
  if (!WriteFile(m_hFile, buffer, count, &done, nullptr)) ThrowLastError(m_strFileName);
  // A short write without an error code means the medium is full.
  if (done != count) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError(m_strFileName);
  return static_cast<ULONGLONG>(size.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER zero{}, position{};
  if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowLastError(m_strFileName);
  return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = offset;
  if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowLastError(m_strFileName);
  return static_cast<ULONGLONG>(position.QuadPart);
}

void CFile::Flush() {
  if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile)) ThrowLastError(m_strFileName);
}

void CFile::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  const HANDLE handle = m_hFile;
  m_hFile = INVALID_HANDLE_VALUE;
  if (!CloseHandle(handle)) ThrowLastError(m_strFileName);
}

void CFile::Abort() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

// --- CFileReplacement ----------------------------------------------------------

ReplaceFileCall& FileReplacementCall() {
  static ReplaceFileCall call = &::ReplaceFileW;
  return call;
}

CFileReplacement::CFileReplacement(std::wstring target) : target_(std::move(target)) {
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    AfxThrowFileException((attributes & FILE_ATTRIBUTE_DIRECTORY) ? CFileException::accessDenied : CFileException::readOnly,
                          ERROR_ACCESS_DENIED, target_);
  wchar_t temp[MAX_PATH] = {};
  if (!GetTempFileNameW(FolderOf(target_).c_str(), L"new", 0, temp)) ThrowLastError(target_);
  temp_ = temp;
}

CFileReplacement::~CFileReplacement() {
  if (!committed_) DeleteFileW(temp_.c_str());
}

// Only a file that is there is replaced; a new one takes its name by rename.
bool CFileReplacement::TargetExists() const {
  return GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND;
}

// A target that another program holds without letting it be deleted cannot
// be replaced. Asked first, so that such a refusal leaves nothing behind (a
// ReplaceFileW that fails half way may leave its own temporary file).
void CFileReplacement::RequireRemovableTarget() const {
  const HANDLE target = CreateFileW(target_.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (target == INVALID_HANDLE_VALUE) ThrowLastError(target_);
  CloseHandle(target);
}

// ReplaceFileW keeps what the user's file had beyond its bytes: its
// attributes, security and alternate streams. Not every ReplaceFileW merges
// the attributes (Wine's renames the new file into place), so the new file
// takes them first. Should a replacement lose the old file on its way, the
// new one, which is whole, still takes its name.
void CFileReplacement::Commit() {
  {
    CFile file(temp_.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    file.Flush();
    file.Close();
  }
  if (!TargetExists()) {
    if (!MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) ThrowLastError(target_);
    committed_ = true;
    return;
  }
  RequireRemovableTarget();
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(temp_.c_str(), attributes & kKeptAttributes);
  if (!FileReplacementCall()(target_.c_str(), temp_.c_str(), nullptr, 0, nullptr, nullptr)) {
    const DWORD error = GetLastError();
    if (TargetExists()) AfxThrowFileException(CFileException::OsErrorToCause(error), error, target_);
    // The new file is all that is left of the content: it stays, whatever
    // its name.
    committed_ = true;
    if (!MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) ThrowLastError(target_);
  }
  committed_ = true;
}
