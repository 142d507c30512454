// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/leafconv_runs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/pdf_writer.h"

namespace leaf::test {

CommandResult RunLeafconv(std::vector<std::string> args, CommandSetup setup) {
  // The program's path, from LEAF_LEAFCONV, becomes the first argument.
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
  // Callers get "" when qpdf is not installed and can skip their test.
  if (!HaveProgram("qpdf")) return "";
  WriteFile(folder / "plain.pdf", BuildPdf({{612, 792, TextAt(72, 700, "F1", 12, "Secret"), ""}}));
  const std::string locked = (folder / "locked.pdf").string();
  // Uses user password "pw", owner password "owner" and 256-bit encryption. A failed qpdf run
  // fails the test, but the path is returned anyway.
  EXPECT_EQ(RunCommand({"qpdf", "--encrypt", "pw", "owner", "256", "--", (folder / "plain.pdf").string(),
                        locked})
                .exitCode,
            0);
  return locked;
}

void OpenPseudoTerminal(int ends[2]) {
  ends[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The slave is opened only after the master was created, granted and unlocked. On any failure
  // only the master is closed, since it is the only end that may be open.
  if (ends[0] < 0 || grantpt(ends[0]) != 0 || unlockpt(ends[0]) != 0 ||
      (ends[1] = open(ptsname(ends[0]), O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
    if (ends[0] >= 0) close(ends[0]);
    throw std::runtime_error("no pseudo-terminal");
  }
  // What the child writes arrives as written: no line end becomes "\r\n".
  termios mode{};
  if (tcgetattr(ends[1], &mode) == 0) {
    // Clearing OPOST on the child's end turns off output processing, so line ends pass through
    // unchanged.
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(ends[1], TCSANOW, &mode);
  }
}

}  // namespace leaf::test
