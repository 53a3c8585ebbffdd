// Windows examination and removal of files and links (symbolic links and
// junctions, which are reparse points).
#include <windows.h>

#include <cerrno>

#include "platform/fault_plan.h"
#include "platform/file_removal.h"

// Takes the kind from the attributes and the identity from an opened handle. The kind is set
// before the handle is opened, so a false return can leave `facts` half filled; use it only after
// true.
bool examinePath(const std::string& relative, PathFacts& facts, const DirectoryHandle& in) {
  const std::string path = in.pathOf(relative);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  // The reparse test comes first because a junction carries the directory attribute too and would
  // otherwise count as a Directory.
  facts.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? PathKind::Link
               : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? PathKind::Directory
               : (attributes & FILE_ATTRIBUTE_DEVICE) != 0      ? PathKind::Other
                                                                : PathKind::File;
  // The link itself is opened, not what it leads to.
  HANDLE handle =
      CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory could not be opened and would end here.
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  // The result is tested only after CloseHandle, so the handle is released on both paths.
  if (!ok) {
    return false;
  }
  facts.device = info.dwVolumeSerialNumber;
  // Widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and low 2 give
  // 0x100000002.
  facts.file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

// Reads the attributes itself rather than through examinePath, so GetLastError directly follows
// the call that failed.
Status removeFileOrLink(const std::string& relative, const DirectoryHandle& in) {
  const std::string path = in.pathOf(relative);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return Status::fromWindowsError(GetLastError());
  }
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if ((directory && !link) || (attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    return Status::fromErrno(directory ? EISDIR : EINVAL);
  }
  // A link to a directory is itself removed as a directory entry; neither
  // call follows the link.
  if (int error = faultFor(FileCall::Remove)) {
    return Status::fromErrno(error);
  }
  // A directory that gets this far is a link, such as a junction, which DeleteFileA would refuse;
  // a link to a file goes to DeleteFileA.
  const BOOL removed = directory ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
  if (removed == 0) {
    return Status::fromWindowsError(GetLastError());
  }
  return Status();
}
