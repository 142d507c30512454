// SPDX-License-Identifier: BSD-3-Clause
// What leafconv checks about the files it is given before it converts
// anything: the PDF can be opened, the document can be written where it is
// asked for, and writing it cannot destroy the PDF. Messages name the file
// and give the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "cli/arguments.h"

namespace leaf::cli {

// The path with links and ".." resolved as far as it exists: one file named
// by different paths gives one result.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

// True for a name ending in ".pdf" in any case: a document written there
// would replace a PDF (or pass for one).
bool HasPdfExtension(const std::filesystem::path& path);

// An existing file's device and inode, which tell it apart from every other
// file whatever path names it (hard links included).
using FileNode = std::pair<uint64_t, uint64_t>;
std::optional<FileNode> NodeOf(const std::filesystem::path& path);

// True when both paths name one file: the same device and inode, or the
// same path once links and ".." are resolved (for a file that does not
// exist yet).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// False with a message when the PDF cannot be opened for reading or is a
// folder.
bool CheckReadable(const std::filesystem::path& input, std::string& message);

// False with a message when the document cannot be written at `output`: it
// is a folder, or its folder is missing, not a folder, or not writable.
bool CheckWritable(const std::filesystem::path& output, std::string& message);

// How a single conversion's files fare: fine, unusable (the conversion
// fails), or refused as wrong usage (writing would replace a PDF).
enum class FilesVerdict { kFine, kUnusable, kRefused };

// All the checks above for the input and output of a single conversion, in
// the order a user fixes them; standard streams are not checked.
FilesVerdict CheckSingleConversion(const Arguments& parsed, std::string& message);

}  // namespace leaf::cli
