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
#include "core/base/same_file.h"

namespace leaf::cli {

// True for a name ending in ".pdf" in any case: a document written there
// would replace a PDF (or pass for one).
bool HasPdfExtension(const std::filesystem::path& path);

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
