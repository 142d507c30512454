// SPDX-License-Identifier: BSD-3-Clause
#include "cli/batch_plan.h"

#include <cstdio>
#include <map>
#include <memory>
#include <system_error>

#include "cli/arguments.h"
#include "cli/file_checks.h"
#include "cli/standard_streams.h"
#include "core/base/paths.h"

namespace leaf::cli {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadAll(std::FILE* stream, std::string& bytes) {
  char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, n);
  return !std::ferror(stream);
}

std::string Shown(const fs::path& path) { return Printable(PathToUtf8(path)); }

// The batch's PDFs as files, whatever paths name them, so that no document
// is planned over one of them.
class InputFiles {
 public:
  explicit InputFiles(const std::vector<fs::path>& inputs) {
    for (const fs::path& input : inputs) {
      byPath_.emplace(ResolvedPath(input), input);
      if (const std::optional<FileNode> node = NodeOf(input)) byNode_.emplace(*node, input);
    }
  }
  // The input (as named) that `output` is, or null.
  const fs::path* Find(const fs::path& output) const {
    if (const std::optional<FileNode> node = NodeOf(output)) {
      const auto at = byNode_.find(*node);
      if (at != byNode_.end()) return &at->second;
    }
    const auto at = byPath_.find(ResolvedPath(output));
    return at != byPath_.end() ? &at->second : nullptr;
  }

 private:
  std::map<fs::path, fs::path> byPath_;
  std::map<FileNode, fs::path> byNode_;
};

}  // namespace

ListOutcome ReadPathList(const fs::path& list, bool nulSeparated, std::vector<fs::path>& paths,
                         std::string& message) {
  std::string bytes;
  bool read = false;
  if (list == kStandardStream) {
    read = ReadAll(stdin, bytes);
  } else {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(list.c_str(), "rb"));
    read = file && ReadAll(file.get(), bytes);
  }
  if (!read) {
    message = "Cannot read the list " + Shown(list);
    return ListOutcome::kUnreadable;
  }
  // Read by lines, a list made by "find -print0" would give one file a name
  // with the NUL bytes and every other path glued into it.
  if (!nulSeparated && bytes.find('\0') != std::string::npos) {
    message = "The list " + Shown(list) +
              " holds NUL bytes: give -0 to read a list of paths ended by NUL bytes";
    return ListOutcome::kNulWithoutOption;
  }
  const char separator = nulSeparated ? '\0' : '\n';
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find(separator, start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) paths.push_back(PathFromUtf8(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return ListOutcome::kRead;
}

bool PlanBatch(const std::vector<fs::path>& inputs, const std::optional<fs::path>& folder,
               std::vector<BatchJob>& jobs, std::vector<std::string>& problems) {
  const InputFiles inputFiles(inputs);
  std::map<fs::path, size_t> seenInputs;
  std::map<fs::path, size_t> seenOutputs;  // to the job that writes it
  std::vector<BatchJob> planned;
  for (const fs::path& input : inputs) {
    if (!seenInputs.emplace(ResolvedPath(input), planned.size()).second) continue;
    if (input.filename().empty()) {
      problems.push_back(Shown(input) + " names a folder, not a PDF");
      continue;
    }
    BatchJob job{input, folder ? *folder / DefaultOutputPath(input.filename())
                               : DefaultOutputPath(input)};
    // A PDF named "x.docx" is its own default output; any input may be
    // another one's output in the folder.
    if (const fs::path* overwritten = inputFiles.Find(job.output)) {
      problems.push_back(Shown(input) + " would be written over " +
                         (IsSameFile(*overwritten, input) ? "itself" : Shown(*overwritten)));
      continue;
    }
    const auto [at, added] = seenOutputs.emplace(ResolvedPath(job.output), planned.size());
    if (!added) {
      problems.push_back(Shown(planned[at->second].input) + " and " + Shown(input) +
                         " would both be written to " + Shown(job.output));
      continue;
    }
    planned.push_back(std::move(job));
  }
  if (!problems.empty()) return false;
  jobs = std::move(planned);
  return true;
}

bool PrepareOutputFolder(const fs::path& folder, std::string& message) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::is_directory(status)) return true;
  if (fs::exists(status)) {
    message = "The output folder " + Shown(folder) + " is not a folder";
    return false;
  }
  // "leafconv in.pdf -o out.docx" means a document, not a folder of them.
  if (folder.extension() == ".docx") {
    message = "-o names a folder for the documents, not a document: " + Shown(folder);
    return false;
  }
  if (!fs::create_directories(folder, ec) && !fs::is_directory(folder)) {
    message = "Cannot create the output folder " + Shown(folder);
    return false;
  }
  return true;
}

}  // namespace leaf::cli
