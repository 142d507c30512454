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

// Reads paths from the list file ("-": standard input), separated by line
// feeds or, with `nulSeparated`, by NUL bytes; empty entries are skipped and
// nothing else is changed. False with a message when the list cannot be read.
bool ReadPathList(const std::filesystem::path& list, bool nulSeparated,
                  std::vector<std::filesystem::path>& paths, std::string& message);

// One job per PDF, its document in `folder` (else beside the PDF) under the
// PDF's name with ".docx". A PDF named twice (by any path) is converted once.
// Two PDFs whose documents would be the same file are an error, one message
// per clash, and no job is planned: neither may silently replace the other.
bool PlanBatch(const std::vector<std::filesystem::path>& inputs,
               const std::optional<std::filesystem::path>& folder, std::vector<BatchJob>& jobs,
               std::vector<std::string>& problems);

// Makes the output folder when it is missing. False with a message when the
// path is not a folder or cannot be made one.
bool PrepareOutputFolder(const std::filesystem::path& folder, std::string& message);

}  // namespace leaf::cli
