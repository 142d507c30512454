// SPDX-License-Identifier: BSD-3-Clause
#include "cli/batch_plan.h"

#include <cstdio>
#include <map>
#include <memory>
#include <system_error>

#include "cli/arguments.h"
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

// The same file by whatever path it is named: links and ".." resolved as far
// as the path exists.
fs::path Identity(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return path.lexically_normal();
  fs::path canonical = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

std::string Shown(const fs::path& path) { return Printable(PathToUtf8(path)); }

}  // namespace

bool ReadPathList(const fs::path& list, bool nulSeparated, std::vector<fs::path>& paths,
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
    return false;
  }
  const char separator = nulSeparated ? '\0' : '\n';
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find(separator, start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) paths.push_back(PathFromUtf8(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return true;
}

bool PlanBatch(const std::vector<fs::path>& inputs, const std::optional<fs::path>& folder,
               std::vector<BatchJob>& jobs, std::vector<std::string>& problems) {
  std::map<fs::path, size_t> seenInputs;
  std::map<fs::path, size_t> seenOutputs;  // to the job that writes it
  std::vector<BatchJob> planned;
  for (const fs::path& input : inputs) {
    if (!seenInputs.emplace(Identity(input), planned.size()).second) continue;
    if (input.filename().empty()) {
      problems.push_back(Shown(input) + " names a folder, not a PDF");
      continue;
    }
    BatchJob job{input, folder ? *folder / DefaultOutputPath(input.filename())
                               : DefaultOutputPath(input)};
    const auto [at, added] = seenOutputs.emplace(Identity(job.output), planned.size());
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
