#include "cli/arguments.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/base/paths.h"

namespace leaf::cli {

const char* const kUsageText =
    "Usage: leafconv <input.pdf> [output.docx] [options]\n"
    "  --no-images       skip embedded images\n"
    "  --page-breaks     start each PDF page on a new Word page\n"
    "  --keep-headers    keep running headers/footers and page numbers\n"
    "  --no-headings     don't map large text to Heading styles\n"
    "  --no-scan         don't rasterize pages that have no text layer\n"
    "  --columns         set pages of two or three columns in Word columns\n"
    "  --dpi <n>         resolution for rasterized pages (default 150)\n"
    "  --password <pw>   password for encrypted PDFs\n"
    "  --password-file <file>\n"
    "                    read the password from the file's first line\n"
    "  -V, --version     print the version and the PDFium build\n"
    "  -h, --help        print this text\n"
    "The input - reads the PDF from standard input, the output - writes the\n"
    "document to standard output (the default when the input is -). Without a\n"
    "password option, LEAFCONV_PASSWORD is used, or one is asked for on a terminal.\n";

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

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  if (args.empty()) return parsed;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--no-images") {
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
  if (positional.empty() || positional.size() > 2 ||
      (parsed.passwordGiven && parsed.passwordFile)) {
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
