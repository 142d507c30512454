// SPDX-License-Identifier: BSD-3-Clause
// What a batch will do before it starts: the list of PDFs, the document each
// one becomes, and the folder they go to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace leaf::cli {

struct BatchJob {
  std::filesystem::path input;   // as named
  std::filesystem::path output;  // the document it becomes
};

// Read, or why not: the list cannot be read, or it holds NUL bytes but was
// not announced as NUL-separated (its paths would be misnamed).
enum class ListOutcome { kRead, kUnreadable, kNulWithoutOption };

// Reads paths from the list file ("-": standard input), separated by line
// feeds or, with `nulSeparated`, by NUL bytes; empty entries are skipped and
// nothing else is changed. A message with any outcome but kRead.
ListOutcome ReadPathList(const std::filesystem::path& list, bool nulSeparated,
                         std::vector<std::filesystem::path>& paths, std::string& message);

// One job per PDF, its document in `folder` (else beside the PDF) under the
// PDF's name with ".docx". A PDF named twice (by any path) is converted once.
// Two PDFs whose documents would be the same file, and a document that would
// be one of the PDFs, are errors, one message each, and no job is planned:
// nothing may silently replace a PDF or another document.
bool PlanBatch(const std::vector<std::filesystem::path>& inputs,
               const std::optional<std::filesystem::path>& folder, std::vector<BatchJob>& jobs,
               std::vector<std::string>& problems);

// Makes the output folder when it is missing. False with a message when the
// path is not a folder or cannot be made one.
bool PrepareOutputFolder(const std::filesystem::path& folder, std::string& message);

}  // namespace leaf::cli
