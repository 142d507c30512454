// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/output_commit.h"

#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace leaf {
namespace {

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::remove(path, ec);
  }
}

// Forces the file's data to the disk. Without this the move below can reach
// the disk before the data do, and a power loss or system crash right after
// a conversion would leave an empty or torn document where the old one was.
bool FlushToDisk(const std::filesystem::path& path) {
#if defined(_WIN32)
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool ok = FlushFileBuffers(handle) != 0;
  CloseHandle(handle);
  return ok;
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = ::fsync(fd);
  // File systems that cannot sync (EINVAL, EROFS) have nothing to flush;
  // any other error means the data may not be stored.
  if (rc != 0 && (errno == EINVAL || errno == EROFS)) rc = 0;
  ::close(fd);
  return rc == 0;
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

namespace {

// The file's own buffer: the package arrives in pieces of a page's markup.
constexpr size_t kWriteBufferBytes = size_t{1} << 20;
constexpr const char* kCannotWrite = "Cannot write output file";

}  // namespace

PartialOutput::PartialOutput(std::filesystem::path outputPath, bool replace)
    : outputPath_(std::move(outputPath)), partial_(outputPath_), replace_(replace) {
  partial_ += ".partial";
}

PartialOutput::~PartialOutput() {
  if (opened_ && !committed_) {
    file_.close();
    RemoveQuietly(partial_);
  }
}

bool PartialOutput::Open(std::string& message) {
  // A stale partial file from an interrupted run is replaced, never written
  // through: if it is a link, opening it would overwrite the link's target.
  RemoveQuietly(partial_);
  buffer_.resize(kWriteBufferBytes);
  file_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  file_.open(partial_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) {
    message = kCannotWrite;
    RemoveQuietly(partial_);
    return false;
  }
  opened_ = true;
  return true;
}

void PartialOutput::Write(const uint8_t* data, size_t length) {
  if (failed_) return;
  file_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  failed_ = file_.fail();
}

void PartialOutput::Patch(uint64_t offset, const uint8_t* data, size_t length) {
  if (failed_) return;
  const std::streampos end = file_.tellp();
  file_.seekp(static_cast<std::streamoff>(offset));
  file_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  file_.seekp(end);
  failed_ = file_.fail();
}

bool PartialOutput::Commit(std::string& message) {
  file_.close();
  bool written = opened_ && !failed_ && !file_.fail();
  // A full disk or a quota can also show only when the data are flushed.
  if (written) written = FlushToDisk(partial_);
  if (!written) {
    message = kCannotWrite;
    RemoveQuietly(partial_);
    committed_ = true;  // nothing left to remove
    return false;
  }
  committed_ = true;
  if (!replace_) {
    const KeepingMove moved = MoveKeeping(partial_, outputPath_);
    if (moved != KeepingMove::kMoved) {
      RemoveQuietly(partial_);
      keptExisting_ = moved == KeepingMove::kTargetExists;
      if (!keptExisting_) message = kCannotWrite;
      return false;
    }
  } else if (!MoveReplacing(partial_, outputPath_)) {
    RemoveQuietly(partial_);
    message = "Cannot replace output file (is it open in Word?)";
    return false;
  }
  FlushFolderQuietly(outputPath_);
  return true;
}

}  // namespace leaf
