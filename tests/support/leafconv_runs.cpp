// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/leafconv_runs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/pdf_writer.h"

namespace leaf::test {

CommandResult RunLeafconv(std::vector<std::string> args, CommandSetup setup) {
  args.insert(args.begin(), LEAF_LEAFCONV);
  // Added last: the first entry of a name is the one a program sees.
  setup.environment.push_back("LEAFCONV_PASSWORD=");
  return RunCommand(args, setup);
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LockedPdf(const std::filesystem::path& folder) {
  if (!HaveProgram("qpdf")) return "";
  WriteFile(folder / "plain.pdf", BuildPdf({{612, 792, TextAt(72, 700, "F1", 12, "Secret"), ""}}));
  const std::string locked = (folder / "locked.pdf").string();
  EXPECT_EQ(RunCommand({"qpdf", "--encrypt", "pw", "owner", "256", "--", (folder / "plain.pdf").string(),
                        locked})
                .exitCode,
            0);
  return locked;
}

}  // namespace leaf::test
