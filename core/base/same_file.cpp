// SPDX-License-Identifier: BSD-3-Clause
#include "core/base/same_file.h"

#include <sys/stat.h>

#include <system_error>

namespace leaf {

namespace fs = std::filesystem;

fs::path ResolvedPath(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // If no absolute path can be made, the given path is normalised lexically; if weakly_canonical
  // fails, the absolute path is normalised instead.
  if (ec) return path.lexically_normal();
  fs::path canonical = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

std::optional<FileNode> NodeOf(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileNode(info.st_dev, info.st_ino);
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  const std::optional<FileNode> first = NodeOf(a);
  // When `a` cannot be stat'ed, or `b` is missing so nullopt differs from a node, the check falls
  // back to comparing resolved paths.
  if (first && first == NodeOf(b)) return true;
  return ResolvedPath(a) == ResolvedPath(b);
}

}  // namespace leaf
