// SPDX-License-Identifier: BSD-3-Clause
// leafconv's own options, beside the conversion options of the option table
// (core/model/option_table.h): where the documents go, how many files run at
// once, where the list and the password come from, help and version. Their
// rows have the same form; what each does is the parser's.
#pragma once

#include <cstdint>

#include "core/model/option_table.h"

namespace leaf::cli {

enum class ProgramOption {
  kPassword,
  kPasswordFile,
  kOutputFolder,
  kJobs,
  kFrom,
  kNulList,
  kStrict,
  kVersion,
  kHelp,
};

struct ProgramRow {
  ProgramOption option;
  OptionRow row;
};

// At most this many files at a time: each running worker holds a pipe in the
// batch's process, and the usual limit of 1024 open files must leave room for
// everything else; more workers than processors gain nothing anyway.
inline constexpr int32_t kMostJobs = 256;

// In the order of the usage text, after the conversion options.
inline constexpr ProgramRow kProgramOptions[] = {
    {ProgramOption::kPassword,
     {.name = "--password",
      .valueName = "pw",
      .help = "password for encrypted PDFs",
      .manual = "The password of an encrypted PDF. Avoid it where others use the same machine: "
                "see PASSWORDS."}},
    {ProgramOption::kPasswordFile,
     {.name = "--password-file",
      .valueName = "file",
      .help = "read the password from the file's first line",
      .manual = "Read the password from the first line of file (without its line end). It "
                "cannot be combined with --password."}},
    {ProgramOption::kOutputFolder,
     {.name = "-o",
      .valueName = "folder",
      .help = "write the documents into the folder (made when missing)",
      .manual = "Convert every PDF named (and listed) into folder, each under its own name with "
                ".docx; a missing folder is made."}},
    {ProgramOption::kJobs,
     {.name = "--jobs",
      .range = {1, kMostJobs},
      .valueName = "n",
      .defaultText = "one per processor",
      .help = "convert n files at a time; for one long PDF, read its pages in n processes",
      .manual = "The number of processes that convert at a time: the files of a batch, each "
                "in a process of its own, or the pages of one PDF long enough to gain from it "
                "(without this option one PDF is read in one process; the document is the same "
                "either way)"}},
    {ProgramOption::kFrom,
     {.name = "--from",
      .valueName = "list",
      .help = "convert the PDFs the file lists, one per line (- reads standard input); "
              "without -o each goes beside its PDF",
      .manual = "Convert the PDFs whose paths the file list holds, one per line (- reads them "
                "from standard input). Without -o, each document goes next to its PDF."}},
    {ProgramOption::kNulList,
     {.name = "-0",
      .help = "the list's paths end with a NUL byte, not a line end",
      .manual = "The paths of the list end with a NUL byte instead of a line end, as find "
                "-print0 writes them. A list that holds NUL bytes is refused without it (exit "
                "status 2), since its paths would be misread."}},
    {ProgramOption::kStrict,
     {.name = "--strict",
      .help = "exit with 4 when a document was written with warnings",
      .manual = "Treat warnings as failures of the exit status: a document written with "
                "warnings (a damaged PDF read from what survives, a page that could not be "
                "loaded, a picture that could not be read) is kept, but the exit status is 4."}},
    {ProgramOption::kVersion,
     {.name = "--version",
      .shortName = "-V",
      .help = "print the version and the PDFium build",
      .manual = "Print the version of leafconv and the PDFium build it uses, then exit."}},
    {ProgramOption::kHelp,
     {.name = "--help",
      .shortName = "-h",
      .help = "print this text",
      .manual = "Print the usage text, a line for each option, on standard output, then exit."}},
};

}  // namespace leaf::cli
