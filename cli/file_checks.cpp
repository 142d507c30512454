// SPDX-License-Identifier: BSD-3-Clause
#include "cli/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "cli/standard_streams.h"
#include "core/base/paths.h"

namespace leaf::cli {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + Printable(PathToUtf8(path)) + "'"; }

// The system's reason for an errno, as strerror words it.
std::string Reason(int error) { return std::generic_category().message(error); }

}  // namespace

bool HasPdfExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".pdf";
}

bool CheckReadable(const fs::path& input, std::string& message) {
  // Without O_NONBLOCK a named pipe would hold the check until a writer came.
  const int fd = open(input.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    message = "cannot open " + Quoted(input) + ": " + Reason(errno);
    return false;
  }
  struct stat info {};
  const bool isFolder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  if (isFolder) {
    message = Quoted(input) + " is a directory";
    return false;
  }
  return true;
}

bool CheckWritable(const fs::path& output, std::string& message) {
  struct stat info {};
  if (stat(output.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    message = Quoted(output) + " is a directory";
    return false;
  }
  // The document is made beside its target and moved onto it: what counts
  // is the folder (an existing read-only target is replaced all the same).
  fs::path folder = output.parent_path();
  if (folder.empty()) folder = ".";
  int error = 0;
  if (stat(folder.c_str(), &info) != 0) {
    error = errno;
  } else if (!S_ISDIR(info.st_mode)) {
    error = ENOTDIR;
  } else if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    error = errno;
  }
  if (error != 0) {
    message = "cannot write " + Quoted(output) + ": " + Reason(error);
    return false;
  }
  return true;
}

FilesVerdict CheckSingleConversion(const Arguments& parsed, std::string& message) {
  const bool namedOutput = !parsed.outputIsStdout;
  // A derived output always ends in ".docx": only a named one can end in ".pdf",
  // and "leafconv *.pdf" names one whenever the folder holds two PDFs.
  if (namedOutput && HasPdfExtension(parsed.output)) {
    message = "refusing to write a document to " + Quoted(parsed.output) +
              ", which is named like a PDF; to convert several files, name a folder for "
              "them with -o FOLDER";
    return FilesVerdict::kRefused;
  }
  if (!parsed.inputIsStdin && !CheckReadable(parsed.input, message)) return FilesVerdict::kUnusable;
  if (!parsed.inputIsStdin && namedOutput && IsSameFile(parsed.input, parsed.output)) {
    message = "refusing to write the document over its own PDF " + Quoted(parsed.input) +
              ": name another output file";
    return FilesVerdict::kRefused;
  }
  if (namedOutput && !CheckWritable(parsed.output, message)) return FilesVerdict::kUnusable;
  return FilesVerdict::kFine;
}

}  // namespace leaf::cli
