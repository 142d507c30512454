// SPDX-License-Identifier: BSD-3-Clause
// leafconv: converts one PDF named on the command line (or piped in) into a
// Word document, or many PDFs in worker processes.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_plan.h"
#include "cli/batch_run.h"
#include "cli/exit_codes.h"
#include "cli/file_checks.h"
#include "cli/page_worker.h"
#include "cli/page_workers.h"
#include "cli/password_sources.h"
#include "cli/progress_line.h"
#include "cli/standard_streams.h"
#include "cli/stop_signals.h"
#include "cli/usage_text.h"
#include "cli/warning_report.h"
#include "cli/worker.h"
#include "core/base/paths.h"
#include "core/pipeline/convert.h"
#include "core/pipeline/front_end.h"
#include "core/pipeline/page_runs.h"
#include "messages/message_texts.h"

namespace {

using leaf::cli::kExitFailed;
using leaf::cli::kExitOk;
using leaf::cli::kExitPassword;
using leaf::cli::kExitUsage;
using leaf::cli::kExitWarnings;

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "Error: %s\n", message.c_str());
  return code;
}

// The password from --password-file or LEAFCONV_PASSWORD when --password
// did not give one. False with a message when the file cannot be read.
bool TakePassword(const leaf::cli::Arguments& parsed, leaf::Options& options, bool& passwordGiven,
                  std::string& message) {
  passwordGiven = parsed.passwordGiven;
  if (parsed.passwordFile) {
    if (!leaf::cli::ReadPasswordFile(*parsed.passwordFile, options.password, message)) return false;
    passwordGiven = true;
  } else if (!passwordGiven) {
    if (std::optional<std::string> fromEnvironment = leaf::cli::PasswordFromEnvironment()) {
      options.password = std::move(*fromEnvironment);
      passwordGiven = true;
    }
  }
  return true;
}

// Several PDFs, named or listed, each converted by a worker process.
int ConvertMany(const leaf::cli::Arguments& parsed) {
  using namespace leaf;
  Options options = parsed.options;
  bool passwordGiven = false;
  std::string message;
  if (!TakePassword(parsed, options, passwordGiven, message)) return Fail(message, kExitFailed);
  std::vector<std::filesystem::path> inputs = parsed.inputs;
  if (parsed.listFile) {
    switch (cli::ReadPathList(*parsed.listFile, parsed.listNulSeparated, inputs, message)) {
      case cli::ListOutcome::kRead: break;
      case cli::ListOutcome::kUnreadable: return Fail(message, kExitFailed);
      case cli::ListOutcome::kNulWithoutOption: return Fail(message, kExitUsage);
    }
  }
  std::vector<cli::BatchJob> jobs;
  std::vector<std::string> problems;
  if (!cli::PlanBatch(inputs, parsed.outputFolder, jobs, problems)) {
    for (const std::string& problem : problems) std::fprintf(stderr, "Error: %s\n", problem.c_str());
    return kExitUsage;
  }
  if (!jobs.empty() && parsed.outputFolder &&
      !cli::PrepareOutputFolder(*parsed.outputFolder, message)) {
    return Fail(message, kExitFailed);
  }
  int workers = parsed.jobs > 0 ? parsed.jobs : cli::ProcessorCount();
  if (static_cast<size_t>(workers) > jobs.size()) workers = static_cast<int>(jobs.size());
  const int code = cli::RunBatch(jobs, options, workers < 1 ? 1 : workers, parsed.strict);
  cli::Wipe(options.password);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace leaf;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::Arguments parsed = cli::ParseArguments(args);
  switch (parsed.action) {
    case cli::Action::Convert: break;
    case cli::Action::Batch: return ConvertMany(parsed);
    case cli::Action::Worker: return cli::RunWorker(parsed);
    case cli::Action::PageWorker: return cli::RunPageWorker(parsed);
    case cli::Action::Help: std::fputs(cli::UsageText().c_str(), stdout); return kExitOk;
    case cli::Action::Version: std::fputs(cli::VersionText().c_str(), stdout); return kExitOk;
    case cli::Action::Usage:
      std::fputs(cli::UsageErrorText(parsed.error).c_str(), stderr);
      return kExitUsage;
  }
  // A Word package is binary: it is neither typed in nor shown on a screen.
  if (parsed.outputIsStdout && cli::IsTerminal(STDOUT_FILENO)) {
    return Fail("Standard output is a terminal: name an output file or redirect it", kExitUsage);
  }
  if (parsed.inputIsStdin && cli::IsTerminal(STDIN_FILENO)) {
    return Fail("Standard input is a terminal: name the PDF or pipe it in", kExitUsage);
  }
  // Before anything is read: a missing PDF or an unwritable output fails at
  // once, and a document is never written over a PDF.
  {
    std::string message;
    switch (cli::CheckSingleConversion(parsed, message)) {
      case cli::FilesVerdict::kFine: break;
      case cli::FilesVerdict::kUnusable: return Fail(message, kExitFailed);
      case cli::FilesVerdict::kRefused: return Fail(message, kExitUsage);
    }
  }

  Options options = parsed.options;
  bool passwordGiven = false;
  {
    std::string message;
    if (!TakePassword(parsed, options, passwordGiven, message)) return Fail(message, kExitFailed);
  }
  // Asking is possible only with the terminal free: not when it is the PDF.
  const bool mayAsk = !passwordGiven && !parsed.inputIsStdin && cli::IsTerminal(STDIN_FILENO);
  // With the document on standard output, the summary joins the progress.
  std::FILE* const summaryStream = parsed.outputIsStdout ? stderr : stdout;

  ConvertResult result;
  {
    PdfLibrary library;
    std::vector<uint8_t> pdf;
    if (parsed.inputIsStdin) {
      leaf::ErrorCode error = leaf::ErrorCode::kNone;
      if (!ReadPdfStream(stdin, pdf, error)) {
        leaf::ConversionError failure;
        failure.code = error;
        return Fail(leaf::ErrorText(failure), kExitFailed);
      }
    }
    const PdfInput input =
        parsed.inputIsStdin ? PdfInput::Memory(pdf) : PdfInput::File(parsed.input);
    const PackageWriter write =
        parsed.outputIsStdout ? PackageWriter(cli::WriteToStandardOutput) : CommitTo(parsed.output);
    // A stop signal from here on cancels at the next page, so the partial
    // file goes with it. (While a piped PDF was read, one ended the program
    // at once: there was no partial file yet, and a stalled pipe must not
    // make Ctrl-C wait.)
    cli::CatchStopSignals();
    cli::ProgressLine line(stderr);
    const ProgressCallback progress = [&line](int page, int count) {
      if (cli::StopRequested()) return false;
      line.Show("Page " + std::to_string(page) + "/" + std::to_string(count));
      return true;
    };
    // With --jobs, a long document's pages are read by that many page
    // workers; the document is the same.
    const auto convert = [&] {
      if (parsed.jobs > 1 && !parsed.inputIsStdin) {
        return ConvertWithPagesElsewhere(input, write, options, progress, EncodeImage,
                                         cli::PageWorkers(parsed.input, options, parsed.jobs));
      }
      return ConvertWith(input, write, options, progress, EncodeImage);
    };
    result = convert();
    const std::string name = cli::Printable(PathToUtf8(parsed.input.filename()));
    for (int tries = 0; mayAsk && result.passwordRequired && !cli::StopRequested() &&
                        tries < cli::kPromptTries;
         ++tries) {
      const std::string prompt = tries == 0 ? "Password for " + name + ": "
                                            : "Wrong password, try again: ";
      if (!cli::PromptPassword(prompt, options.password) || options.password.empty()) break;
      result = convert();
    }
    cli::Wipe(options.password);
    line.Finish();
    cli::PrintWarnings(std::string(), result.warnings);
    if (result.keptExisting) {
      std::fprintf(stderr, "%s: not replacing existing '%s'\n", cli::kProgramName,
                   cli::Printable(PathToUtf8(parsed.output)).c_str());
    } else if (result.ok) {
      std::fprintf(summaryStream, "%d pages -> %d paragraphs, %d images, %d scanned pages", result.pages,
                  result.paragraphs, result.images, result.scannedPages);
      // A clean conversion keeps the summary it always had.
      const size_t warnings = result.warnings.size();
      if (warnings > 0) std::fprintf(summaryStream, ", %zu warning%s", warnings, warnings == 1 ? "" : "s");
      std::fprintf(summaryStream, "\n");
    } else if (result.cancelled) {
      std::fputs("Stopped\n", stderr);
    } else {
      std::fprintf(stderr, "Error: %s\n", ErrorText(result.error).c_str());
    }
  }
  // Stopped, the program ends by the signal as a batch does, whatever
  // became of the document (one finished while the stop came is kept).
  std::fflush(nullptr);
  cli::EndByStopSignal();
  if (result.ok && parsed.strict && !result.warnings.empty()) return kExitWarnings;
  // Keeping a document as asked is no failure (as with cp -n).
  if (result.ok || result.keptExisting) return kExitOk;
  return result.passwordRequired ? kExitPassword : kExitFailed;
}
