// SPDX-License-Identifier: BSD-3-Clause
// Whether two paths name one file, for the checks that keep a document from
// being written over its own PDF (the command line's and the library's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace leaf {

// The path with links and ".." resolved as far as it exists: one file named
// by different paths gives one result.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

// An existing file's device and inode, which tell it apart from every other
// file whatever path names it (hard links included).
using FileNode = std::pair<uint64_t, uint64_t>;
std::optional<FileNode> NodeOf(const std::filesystem::path& path);

// True when both paths name one file: the same device and inode, or the
// same path once links and ".." are resolved (for a file that does not
// exist yet).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace leaf
