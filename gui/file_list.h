// SPDX-License-Identifier: BSD-3-Clause
// The file list's rules: which paths are PDFs, how a folder is searched and
// ordered, when two paths name the same file, the page count shown when a
// file is added and the texts of the "Pages" and "Status" cells.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace leafpress {

enum class ItemState : int32_t {
  Ready = 0,
  Converting = 1,
  Done = 2,
  Failed = 3,
  Skipped = 4,
  Cancelled = 5,
};

// Page counts below zero that the list shows instead of a number.
constexpr int32_t kPagesUnreadable = -1;
constexpr int32_t kPagesPassword = -2;

// True when the extension, lower-cased, is exactly ".pdf".
bool IsPdfPath(const std::filesystem::path& path);

// Ascending path order: element by element, each element compared by its
// UTF-16 code units, a prefix before the longer element (so "a/x.pdf"
// sorts before "a.pdf").
bool PathOrderLess(const std::filesystem::path& a, const std::filesystem::path& b);

// Every regular PDF file below `folder`, in path order. Folders that deny
// access are skipped, symbolic links to folders are not followed, and the
// walk ends quietly at the first error with what it found so far.
std::vector<std::filesystem::path> CollectPdfs(const std::filesystem::path& folder);

// The absolute, lexically normalised form of `path` (no symbolic link is
// resolved).
std::filesystem::path FullPath(const std::filesystem::path& path);

// A key that is equal for two paths exactly when they name the same file:
// its device and inode numbers, so that a file reached through a symbolic
// link, a linked folder or a hard link is recognised; the canonical path
// where the system has no such numbers. Empty when the file cannot be
// examined.
QString FileIdentityKey(const std::filesystem::path& path);

// The page count shown for a newly added file: the count, kPagesPassword
// when the file needs a password, kPagesUnreadable on any other failure.
// Uses PDFium, which the program has started.
int32_t ProbePageCount(const std::filesystem::path& path);

// Text of the "Pages" cell.
QString PagesText(int32_t pages);

// Text of the "Status" cell for a state when no other text is given.
QString StateText(ItemState state, int32_t pages);

// The file name part of a path.
QString FileNamePart(const QString& path);

}  // namespace leafpress
