// SPDX-License-Identifier: BSD-3-Clause
#include "cli/usage_text.h"

#include "cli/program_options.h"
#include "core/model/option_table.h"

namespace leaf::cli {
namespace {

// The columns of the help text: names from the third, their text from the
// twenty-first, lines no longer than a terminal of 80 columns can show.
constexpr size_t kNamesColumn = 2;
// Both are lengths of the built string: the text starts after 20 characters, and a line holds at
// most 79.
constexpr size_t kTextColumn = 20;
constexpr size_t kLineWidth = 79;

constexpr char kForms[] =
    "Usage: leafconv <input.pdf> [output.docx] [options]\n"
    "       leafconv <input.pdf>... -o <folder> [--jobs <n>] [options]\n"
    "       leafconv --from <list> [-0] [-o <folder>] [--jobs <n>] [options]\n";

constexpr char kNotes[] =
    "The input - reads the PDF from standard input, the output - writes the\n"
    "document to standard output (the default when the input is -). Without a\n"
    "password option, LEAFCONV_PASSWORD is used, or one is asked for on a terminal.\n"
    "Several files print one line each and a total; two PDFs that would give the\n"
    "same document name are refused before anything is converted. A batch exits\n"
    "with 0 when every file was written or kept, 3 when only passwords were\n"
    "missing or wrong, else 1. Wrong usage exits with 2. With --strict, documents\n"
    "written with warnings (a damaged PDF, a missing page) exit with 4.\n";

// "-n, --no-clobber" or "--dpi <n>".
std::string Names(const OptionRow& row) {
  std::string names;
  if (!row.shortName.empty()) names += std::string(row.shortName) + ", ";
  names += row.name;
  if (row.TakesValue()) names += " <" + std::string(row.valueName) + ">";
  return names;
}

// The help line's text, with the range and default of a number.
std::string HelpText(const OptionRow& row) {
  // Only a row with a range gets the parenthesis. It holds the range, then the default when
  // DefaultText gives one.
  std::string text(row.help);
  if (row.HasRange()) {
    text += " (" + RangeText(row);
    const std::string fallback = DefaultText(row);
    if (!fallback.empty()) text += ", default " + fallback;
    text += ")";
  }
  return text;
}

}  // namespace

std::string ShortUsageText() { return kForms; }

// Lays out one option: the names indented by 2, then the text wrapped at spaces within 79
// characters and indented to 20. A word longer than the room is put on a line of its own, never
// split.
std::string OptionHelpLines(std::string_view names, std::string_view text) {
  const std::string indent(kTextColumn, ' ');
  std::string out = std::string(kNamesColumn, ' ') + std::string(names);
  // Names too long for their column put the text on a line of its own.
  if (out.size() + 1 > kTextColumn) {
    out += "\n" + indent;
  } else {
    // Pads, for example, the 12 characters of "  --jobs <n>" to 20.
    out.resize(kTextColumn, ' ');
  }
  // Makes `out.size() - lineStart` the current line's width including its 20-column indent.
  size_t lineStart = out.size() - kTextColumn;
  bool lineEmpty = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Breaks before a word that, with its leading space, would pass 79 characters. The first word
    // of a line never moves.
    if (!lineEmpty && out.size() - lineStart + 1 + word.size() > kLineWidth) {
      out += "\n" + indent;
      lineStart = out.size() - kTextColumn;
      lineEmpty = true;
    }
    if (!lineEmpty) out += ' ';
    out += word;
    lineEmpty = false;
  }
  return out + "\n";
}

std::string UsageText() {
  std::string text = kForms;
  for (const OptionRow& row : kOptionTable) {
    text += OptionHelpLines(Names(row), HelpText(row));
    // A row with a defaultName gets a second entry for that switch.
    if (!row.defaultName.empty()) text += OptionHelpLines(row.defaultName, DefaultSwitchHelp(row));
  }
  for (const ProgramRow& program : kProgramOptions) {
    text += OptionHelpLines(Names(program.row), HelpText(program.row));
  }
  return text + kNotes;
}

std::string UsageErrorText(const std::string& problem) {
  const std::string pointer = std::string("Try '") + kProgramName + " --help'.\n";
  // Without a problem the usage forms come before the pointer to --help. With one, the program
  // name and the problem come first.
  if (problem.empty()) return ShortUsageText() + pointer;
  return std::string(kProgramName) + ": " + problem + "\n" + pointer;
}

}  // namespace leaf::cli
