// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/tiny_file_system.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace leaf::test {

TinyFileSystem::TinyFileSystem(const std::filesystem::path& where, Access access) : path_(where) {
  std::filesystem::create_directories(path_);
  const unsigned long flags = MS_NOSUID | MS_NODEV | (access == Access::kReadOnly ? MS_RDONLY : 0);
  // On failure, for instance without the right to mount, mounted_ stays false and error_ keeps
  // errno's text.
  if (mount("tmpfs", path_.c_str(), "tmpfs", flags, "size=64k,mode=0700") == 0) {
    mounted_ = true;
  } else {
    error_ = std::strerror(errno);
  }
}

TinyFileSystem::~TinyFileSystem() {
  // MNT_DETACH detaches even while files on it are still open.
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

uint64_t TinyFileSystem::FreeBytes() const {
  struct statvfs s {};
  // A failed statvfs reads as no free space.
  if (statvfs(path_.c_str(), &s) != 0) return 0;
  // Blocks free to unprivileged users times fragment size, so 16 blocks of 4096 bytes give 65536.
  return static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
}

}  // namespace leaf::test
