// SPDX-License-Identifier: BSD-3-Clause
#include "cli/arguments.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "cli/page_worker.h"
#include "cli/program_options.h"
#include "cli/standard_streams.h"
#include "core/base/paths.h"
#include "core/model/option_table.h"

namespace leaf::cli {

std::string VersionText() {
  return std::string("leafconv ") + LEAF_VERSION + "\nPDFium: " + LEAF_PDFIUM_BUILD + "\n";
}

namespace {

// Reads a whole number written in decimal digits alone (a leading minus is
// read too, so that a negative number is told it is out of range).
bool ReadWholeNumber(const std::string& text, int32_t& value) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  return error == std::errc() && stop == end && begin != end;
}

// A user's argument inside a message, quoted, its control characters shown
// as '?' so that it cannot send escape sequences to the terminal.
std::string Quoted(const std::string& text) { return "'" + Printable(text) + "'"; }

Arguments UsageError(std::string problem) {
  Arguments parsed;
  parsed.action = Action::Usage;
  parsed.error = std::move(problem);
  return parsed;
}

// The row an option's name (long or short) stands for; `program` tells
// leafconv's own options from the conversion options, `asksDefault` a row's
// defaultName from its name.
struct FoundOption {
  const OptionRow* row = nullptr;
  std::optional<ProgramOption> program;
  bool asksDefault = false;
};

FoundOption FindOption(std::string_view name) {
  const auto named = [name](const OptionRow& row) {
    return row.name == name || (!row.shortName.empty() && row.shortName == name);
  };
  for (const OptionRow& row : kOptionTable) {
    if (named(row)) return {&row, std::nullopt};
    if (!row.defaultName.empty() && row.defaultName == name) return {&row, std::nullopt, true};
  }
  for (const ProgramRow& program : kProgramOptions) {
    if (named(program.row)) return {&program.row, program.option};
  }
  return {};
}

// Turns the collected file names into a batch, or a worker's one file.
Arguments FinishBatch(Arguments parsed, const std::vector<std::string>& positional, bool worker,
                      bool pageWorker) {
  if (pageWorker) {
    if (positional.size() != 1 || parsed.outputFolder || parsed.listFile) {
      return UsageError(std::string(kPageWorkerOption) + " takes one PDF");
    }
    parsed.input = PathFromUtf8(positional[0]);
    parsed.action = Action::PageWorker;
    return parsed;
  }
  if (worker) {
    // A worker's two paths are taken as they are, "-" included.
    if (positional.size() != 2 || parsed.outputFolder || parsed.listFile) {
      return UsageError(std::string(kWorkerOption) + " takes one PDF and its document");
    }
    parsed.input = PathFromUtf8(positional[0]);
    parsed.output = PathFromUtf8(positional[1]);
    parsed.action = Action::Worker;
    return parsed;
  }
  for (const std::string& p : positional) {
    if (p == kStandardStream) {
      return UsageError("a PDF from standard input (-) has no name to give its document: "
                        "convert it on its own");
    }
    parsed.inputs.push_back(PathFromUtf8(p));
  }
  if (!parsed.listFile && parsed.inputs.empty()) return UsageError("missing the PDFs to convert");
  parsed.action = Action::Batch;
  return parsed;
}

}  // namespace

std::vector<std::string> OptionArguments(const Options& options) {
  const Options defaults;
  std::vector<std::string> args;
  for (const OptionRow& row : kOptionTable) {
    if (row.flag && options.*row.flag != defaults.*row.flag) args.emplace_back(row.name);
    if (row.number && options.*row.number != defaults.*row.number) {
      args.emplace_back(row.name);
      args.push_back(std::to_string(options.*row.number));
    }
    if (row.text && options.*row.text != defaults.*row.text) {
      args.emplace_back(row.name);
      args.push_back(options.*row.text);
    }
  }
  return args;
}

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  if (args.empty()) return parsed;  // a usage error without a problem: the forms are shown
  std::vector<std::string> positional;
  bool worker = false;
  bool pageWorker = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == kStandardStream) {
      positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == kWorkerOption) {
      worker = true;
      continue;
    }
    if (a == kPageWorkerOption) {
      pageWorker = true;
      continue;
    }
    // "--name=value" gives a long option its value in the same argument.
    std::string name = a;
    std::optional<std::string> attached;
    if (const size_t equals = a.find('='); a.starts_with("--") && equals != std::string::npos) {
      name = a.substr(0, equals);
      attached = a.substr(equals + 1);
    }
    const FoundOption found = FindOption(name);
    if (!found.row) return UsageError("unrecognized option " + Quoted(a));
    const OptionRow& row = *found.row;
    std::string value;
    if (row.TakesValue()) {
      // The next argument is the value whatever it looks like ("-secret").
      if (attached) {
        value = *attached;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return UsageError("option " + Quoted(name) + " requires a value");
      }
    } else if (attached) {
      return UsageError("option " + Quoted(name) + " takes no value");
    }
    int32_t number = 0;
    if (row.HasRange() && (!ReadWholeNumber(value, number) || number < row.range.least ||
                           number > row.range.most)) {
      return UsageError(std::string(row.name) + " must be a whole number from " + RangeText(row) +
                        ", not " + Quoted(value));
    }
    if (!found.program) {
      if (row.flag) parsed.options.*row.flag = found.asksDefault ? !row.sets : row.sets;
      if (row.number) parsed.options.*row.number = number;
      if (row.text == &Options::ocrLanguages && !IsOcrLanguageList(value)) {
        return UsageError(std::string(row.name) +
                          " takes languages joined by +, such as eng+deu, not " + Quoted(value));
      }
      if (row.text) parsed.options.*row.text = value;
      continue;
    }
    switch (*found.program) {
      case ProgramOption::kPassword:
        parsed.options.password = value;
        parsed.passwordGiven = true;
        break;
      case ProgramOption::kPasswordFile:
        parsed.passwordFile = PathFromUtf8(value);
        break;
      case ProgramOption::kOutputFolder:
        if (value.empty()) return UsageError("-o needs the name of a folder");
        parsed.outputFolder = PathFromUtf8(value);
        break;
      case ProgramOption::kJobs:
        parsed.jobs = number;
        break;
      case ProgramOption::kFrom:
        if (value.empty()) return UsageError("--from needs the name of a list file, or -");
        parsed.listFile = PathFromUtf8(value);
        break;
      case ProgramOption::kNulList:
        parsed.listNulSeparated = true;
        break;
      case ProgramOption::kStrict:
        parsed.strict = true;
        break;
      case ProgramOption::kVersion:
        parsed.action = Action::Version;
        return parsed;
      case ProgramOption::kHelp:
        parsed.action = Action::Help;
        return parsed;
    }
  }
  // Two sources of one password contradict each other.
  if (parsed.passwordGiven && parsed.passwordFile) {
    return UsageError("--password and --password-file cannot be used together");
  }
  // The list's separator means nothing without a list.
  if (parsed.listNulSeparated && !parsed.listFile) {
    return UsageError("-0 is for the list of --from");
  }
  if (worker || pageWorker || parsed.outputFolder || parsed.listFile) {
    return FinishBatch(std::move(parsed), positional, worker, pageWorker);
  }
  // One file: the command line it always had.
  if (positional.empty()) return UsageError("missing the PDF to convert");
  if (positional.size() > 2) {
    return UsageError("too many file names (" + std::to_string(positional.size()) +
                      "); to convert several files use -o FOLDER");
  }
  parsed.action = Action::Convert;
  parsed.inputIsStdin = positional[0] == kStandardStream;
  // A PDF from standard input has no name to derive one from: the document
  // goes to standard output unless an output is named.
  parsed.outputIsStdout = positional.size() == 2 ? positional[1] == kStandardStream
                                                 : parsed.inputIsStdin;
  if (!parsed.inputIsStdin) parsed.input = PathFromUtf8(positional[0]);
  if (!parsed.outputIsStdout) {
    parsed.output = positional.size() == 2 ? PathFromUtf8(positional[1])
                                           : DefaultOutputPath(parsed.input);
  }
  return parsed;
}

std::filesystem::path DefaultOutputPath(const std::filesystem::path& input) {
  std::filesystem::path output = input;
  output.replace_extension(".docx");
  return output;
}

}  // namespace leaf::cli
