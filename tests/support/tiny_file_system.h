// SPDX-License-Identifier: BSD-3-Clause
// A small tmpfs mounted for a test's lifetime: a disk that fills up, or one
// that cannot be written at all. Needs the right to mount (root); a test
// skips itself when mounted() is false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace leaf::test {

class TinyFileSystem {
 public:
  enum class Access { kWritable, kReadOnly };

  // Mounts a 64 KiB tmpfs on `where`, which is made when missing.
  explicit TinyFileSystem(const std::filesystem::path& where, Access access = Access::kWritable);
  ~TinyFileSystem();
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  uint64_t FreeBytes() const;

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace leaf::test
