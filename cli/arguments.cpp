// SPDX-License-Identifier: BSD-3-Clause
#include "cli/arguments.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/base/paths.h"

namespace leaf::cli {

const char* const kUsageText =
    "Usage: leafconv <input.pdf> [output.docx] [options]\n"
    "       leafconv <input.pdf>... -o <folder> [--jobs <n>] [options]\n"
    "       leafconv --from <list> [-0] [-o <folder>] [--jobs <n>] [options]\n"
    "  --no-images       skip embedded images\n"
    "  --page-breaks     start each PDF page on a new Word page\n"
    "  --keep-headers    keep running headers/footers and page numbers\n"
    "  --no-headings     don't map large text to Heading styles\n"
    "  --no-scan         don't rasterize pages that have no text layer\n"
    "  --tables          rebuild tables as Word tables\n"
    "  --structure       keep links, outline headings, lists and contents entries\n"
    "  --columns         set pages of two or three columns in Word columns\n"
    "  --dpi <n>         resolution for rasterized pages (default 150)\n"
    "  --password <pw>   password for encrypted PDFs\n"
    "  --password-file <file>\n"
    "                    read the password from the file's first line\n"
    "  --compress        deflate the document's parts: smaller, slower to write\n"
    "  -o <folder>       write the documents into the folder (made when missing)\n"
    "  --jobs <n>        convert n files at a time (default: one per processor)\n"
    "  --from <list>     convert the PDFs the file lists, one per line (- reads\n"
    "                    standard input); without -o each goes beside its PDF\n"
    "  -0                the list's paths end with a NUL byte, not a line end\n"
    "  -V, --version     print the version and the PDFium build\n"
    "  -h, --help        print this text\n"
    "The input - reads the PDF from standard input, the output - writes the\n"
    "document to standard output (the default when the input is -). Without a\n"
    "password option, LEAFCONV_PASSWORD is used, or one is asked for on a terminal.\n"
    "Several files print one line each and a total; two PDFs that would give the\n"
    "same document name are refused before anything is converted. A batch exits\n"
    "with 0 when every file was written, 3 when only passwords were missing or\n"
    "wrong, else 1.\n";

std::string VersionText() {
  return std::string("leafconv ") + LEAF_VERSION + "\nPDFium: " + LEAF_PDFIUM_BUILD + "\n";
}

namespace {

// Reads a decimal integer as strtol does (leading blanks and a sign allowed,
// reading stops at the first non-digit). False when no digit leads or the
// value does not fit in 32 bits.
bool ReadInt(const std::string& text, int32_t& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Reads the value of an option that takes one; false when it is missing.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value) {
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

// Turns the collected arguments into a batch or a worker; false on misuse.
bool FinishBatch(Arguments& parsed, const std::vector<std::string>& positional, bool worker) {
  // A PDF from standard input has no name to give its document.
  for (const std::string& p : positional) {
    if (p == kStandardStream && !worker) return false;
    parsed.inputs.push_back(PathFromUtf8(p));
  }
  if (worker) {
    // A worker's two paths are taken as they are, "-" included.
    if (positional.size() != 2 || parsed.outputFolder || parsed.listFile) return false;
    parsed.input = parsed.inputs[0];
    parsed.output = parsed.inputs[1];
    parsed.inputs.clear();
    parsed.action = Action::Worker;
    return true;
  }
  if (!parsed.listFile && parsed.inputs.empty()) return false;
  parsed.action = Action::Batch;
  return true;
}

}  // namespace

std::vector<std::string> OptionArguments(const Options& options) {
  std::vector<std::string> args;
  if (!options.images) args.emplace_back("--no-images");
  if (options.pageBreaks) args.emplace_back("--page-breaks");
  if (!options.removeHeaders) args.emplace_back("--keep-headers");
  if (!options.headings) args.emplace_back("--no-headings");
  if (!options.scannedPages) args.emplace_back("--no-scan");
  if (options.compress) args.emplace_back("--compress");
  args.emplace_back("--dpi");
  args.push_back(std::to_string(options.dpi));
  return args;
}

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  if (args.empty()) return parsed;
  std::vector<std::string> positional;
  bool worker = false;
  bool optionsEnded = false;
  bool jobsGiven = false;
  std::string value;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded) {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--no-images") {
      parsed.options.images = false;
    } else if (a == "--columns") {
      parsed.options.columns = true;
    } else if (a == "--page-breaks") {
      parsed.options.pageBreaks = true;
    } else if (a == "--keep-headers") {
      parsed.options.removeHeaders = false;
    } else if (a == "--no-headings") {
      parsed.options.headings = false;
    } else if (a == "--no-scan") {
      parsed.options.scannedPages = false;
    } else if (a == "--tables") {
      parsed.options.tables = true;
    } else if (a == "--structure") {
      parsed.options.structure = true;
    } else if (a == "--compress") {
      parsed.options.compress = true;
    } else if (a == "-o") {
      if (!TakeValue(args, i, value) || value.empty()) {
        parsed.action = Action::Usage;
        return parsed;
      }
      parsed.outputFolder = PathFromUtf8(value);
    } else if (a == "--from") {
      if (!TakeValue(args, i, value) || value.empty()) {
        parsed.action = Action::Usage;
        return parsed;
      }
      parsed.listFile = PathFromUtf8(value);
    } else if (a == "-0") {
      parsed.listNulSeparated = true;
    } else if (a == "--jobs") {
      if (!TakeValue(args, i, value) || !ReadInt(value, parsed.jobs) || parsed.jobs < 1) {
        parsed.action = Action::Usage;
        return parsed;
      }
      jobsGiven = true;
    } else if (a == kWorkerOption) {
      worker = true;
    } else if (a == "--dpi") {
      if (i + 1 >= args.size() || !ReadInt(args[i + 1], parsed.options.dpi)) {
        parsed.action = Action::Usage;
        return parsed;
      }
      ++i;
    } else if (a == "--password") {
      if (i + 1 >= args.size()) {
        parsed.action = Action::Usage;
        return parsed;
      }
      parsed.options.password = args[++i];
      parsed.passwordGiven = true;
    } else if (a == "--password-file") {
      if (i + 1 >= args.size()) {
        parsed.action = Action::Usage;
        return parsed;
      }
      parsed.passwordFile = PathFromUtf8(args[++i]);
    } else if (a == "-h" || a == "--help") {
      parsed.action = Action::Help;
      return parsed;
    } else if (a == "-V" || a == "--version") {
      parsed.action = Action::Version;
      return parsed;
    } else if (a == kStandardStream) {
      positional.push_back(a);
    } else if (!a.empty() && a[0] == '-') {
      parsed.action = Action::Usage;
      return parsed;
    } else {
      positional.push_back(a);
    }
  }
  // Two sources of one password contradict each other.
  if (parsed.passwordGiven && parsed.passwordFile) {
    parsed.action = Action::Usage;
    return parsed;
  }
  if (worker || parsed.outputFolder || parsed.listFile) {
    // The list's separator means nothing without a list.
    if ((parsed.listNulSeparated && !parsed.listFile) ||
        !FinishBatch(parsed, positional, worker)) {
      parsed.action = Action::Usage;
    }
    return parsed;
  }
  // One file: the command line it always had.
  if (positional.empty() || positional.size() > 2 || jobsGiven || parsed.listNulSeparated) {
    parsed.action = Action::Usage;
    return parsed;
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
