#include "core/pipeline/output_commit.h"

#include <fstream>
#include <system_error>

namespace leaf {
namespace {

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::remove(path, ec);
  }
}

// Rename with replace semantics; across file systems, copy then remove.
bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec)) {
    return false;
  }
  std::filesystem::remove(from, ec);
  return true;
}

}  // namespace

bool CommitOutput(const std::filesystem::path& outputPath, const std::vector<uint8_t>& bytes,
                  std::string& message) {
  std::filesystem::path partial = outputPath;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    bool written = file.is_open();
    if (written) {
      file.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      file.close();
      written = !file.fail();
    }
    if (!written) {
      message = "Cannot write output file";
      if (file.is_open()) file.close();
      RemoveQuietly(partial);
      return false;
    }
  }
  if (!MoveReplacing(partial, outputPath)) {
    RemoveQuietly(partial);
    message = "Cannot replace output file (is it open in Word?)";
    return false;
  }
  return true;
}

}  // namespace leaf
