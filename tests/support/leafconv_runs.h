// SPDX-License-Identifier: BSD-3-Clause
// Running the real leafconv program in tests, and the files it leaves.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace leaf::test {

// Runs leafconv with the arguments. A password in the tester's own
// environment must not reach the program, so LEAFCONV_PASSWORD is emptied
// unless `setup` sets it.
CommandResult RunLeafconv(std::vector<std::string> args, CommandSetup setup = {});

// Names of the files under `folder`, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

// A one-page PDF locked with the user password "pw", written as locked.pdf
// beside its plain form plain.pdf in `folder`; empty when qpdf is missing.
std::string LockedPdf(const std::filesystem::path& folder);

// A pseudo-terminal to give a child as its standard error, since leafconv
// shows its progress only on a terminal: ends[0] reads what the child writes
// to ends[1], unchanged (no "\r\n" for "\n"). Both are close-on-exec; throws
// when the system has none.
void OpenPseudoTerminal(int ends[2]);

}  // namespace leaf::test
