// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/output_commit.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace leaf {
namespace {

// The file's own buffer: the package arrives in pieces of a page's markup.
constexpr size_t kWriteBufferBytes = size_t{1} << 20;

// A failed write, with the system's reason ("No space left on device",
// "Permission denied") so the user knows what to fix.
ConversionError CannotWrite(int error) {
  ConversionError failure;
  failure.code = ErrorCode::kCannotWrite;
  failure.number = static_cast<uint32_t>(error != 0 ? error : EIO);
  return failure;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::remove(path, ec);
  }
}

// Creates `path` as a new file for writing, never opening one that is
// there: a link planted at the name would otherwise send the package (or
// the truncation) to the link's target. The mode is the usual 0666 less the
// umask. Null with errno set when it cannot.
std::FILE* CreateNew(const std::filesystem::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"wbx");
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
  }
  return file;
#endif
}

// Forces the file's data to the disk. Without this the move below can reach
// the disk before the data do, and a power loss or system crash right after
// a conversion would leave an empty or torn document where the old one was.
// 0, or the errno of the failure.
int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return errno;
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0 ? 0 : errno;
#else
  if (::fsync(fileno(file)) == 0) return 0;
  // File systems that cannot sync (EINVAL, EROFS) have nothing to flush;
  // any other error means the data may not be stored.
  return errno == EINVAL || errno == EROFS ? 0 : errno;
#endif
}

// Makes a finished move survive a system crash as well; failure only means
// that the move may not be durable yet, never that it did not happen.
void FlushFolderQuietly(const std::filesystem::path& file) {
#if !defined(_WIN32)
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)file;  // NTFS journals the rename itself
#endif
}

// Rename with replace semantics; across file systems, copy then remove.
bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec)) {
    return false;
  }
  std::filesystem::remove(from, ec);
  return true;
}

enum class KeepingMove { kMoved, kTargetExists, kFailed };

// Moves `from` onto `to` unless a file is there, in one step where the file
// system allows it, so that a file that appears meanwhile is not replaced
// either.
KeepingMove MoveKeeping(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(_WIN32)
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED)) return KeepingMove::kMoved;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? KeepingMove::kTargetExists
                                                                     : KeepingMove::kFailed;
#else
#if defined(__linux__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return KeepingMove::kMoved;
  }
  if (errno == EEXIST) return KeepingMove::kTargetExists;
  // Anything but a file system that lacks the step is a failure.
  if (errno != EINVAL && errno != ENOSYS) return KeepingMove::kFailed;
#endif
  // A hard link is made only where no file is.
  if (::link(from.c_str(), to.c_str()) == 0) {
    RemoveQuietly(from);
    return KeepingMove::kMoved;
  }
  if (errno == EEXIST) return KeepingMove::kTargetExists;
  // A file system without hard links either: look, then move.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
    return KeepingMove::kTargetExists;
  }
  std::filesystem::rename(from, to, ec);
  return ec ? KeepingMove::kFailed : KeepingMove::kMoved;
#endif
}

}  // namespace

PartialOutput::PartialOutput(std::filesystem::path outputPath, bool replace)
    : outputPath_(std::move(outputPath)), partial_(outputPath_), replace_(replace) {
  partial_ += ".partial";
}

PartialOutput::~PartialOutput() {
  // Still open: the package was never committed.
  if (file_) {
    std::fclose(file_);
    RemoveQuietly(partial_);
  }
}

bool PartialOutput::Open(ConversionError& error) {
  // A stale partial file from an interrupted run is ours to replace.
  RemoveQuietly(partial_);
  file_ = CreateNew(partial_);
  if (!file_) {
    error = CannotWrite(errno);
    return false;
  }
  buffer_.resize(kWriteBufferBytes);
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  return true;
}

void PartialOutput::NoteFailure() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void PartialOutput::Write(const uint8_t* data, size_t length) {
  if (error_ != 0 || length == 0) return;
  if (std::fwrite(data, 1, length, file_) != length) NoteFailure();
}

void PartialOutput::Patch(uint64_t offset, const uint8_t* data, size_t length) {
  if (error_ != 0) return;
  const off_t end = ftello(file_);
  if (end < 0 || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0 ||
      std::fwrite(data, 1, length, file_) != length || fseeko(file_, end, SEEK_SET) != 0) {
    NoteFailure();
  }
}

bool PartialOutput::Commit(ConversionError& failure) {
  if (!file_) {
    failure = CannotWrite(EBADF);
    return false;
  }
  // A full disk or a quota can also show only when the data are flushed.
  if (error_ == 0) error_ = FlushToDisk(file_);
  if (std::fclose(file_) != 0 && error_ == 0) error_ = errno;
  file_ = nullptr;  // from here on this function removes what is left
  if (error_ != 0) {
    failure = CannotWrite(error_);
    RemoveQuietly(partial_);
    return false;
  }
  if (!replace_) {
    const KeepingMove moved = MoveKeeping(partial_, outputPath_);
    if (moved != KeepingMove::kMoved) {
      const int error = errno;
      RemoveQuietly(partial_);
      keptExisting_ = moved == KeepingMove::kTargetExists;
      if (!keptExisting_) failure = CannotWrite(error);
      return false;
    }
  } else if (!MoveReplacing(partial_, outputPath_)) {
    RemoveQuietly(partial_);
    failure.code = ErrorCode::kCannotReplace;
    return false;
  }
  FlushFolderQuietly(outputPath_);
  return true;
}

}  // namespace leaf
