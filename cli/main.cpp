// leafconv: converts one PDF named on the command line into a Word document.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "core/pipeline/convert.h"
#include "core/pipeline/front_end.h"

int main(int argc, char** argv) {
  using namespace leaf;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::Arguments parsed = cli::ParseArguments(args);
  if (parsed.action != cli::Action::Convert) {
    std::fputs(cli::kUsageText, stderr);
    return parsed.action == cli::Action::Help ? 0 : 2;
  }

  ConvertResult result;
  {
    PdfLibrary library;
    const ProgressCallback progress = [](int page, int count) {
      std::fprintf(stderr, "\rPage %d/%d", page, count);
      std::fflush(stderr);
      return true;
    };
    result = Convert(parsed.input, parsed.output, parsed.options, progress, EncodeImage);
    std::fputs("\n", stderr);
    for (const Warning& warning : result.warnings) {
      if (warning.page > 0) {
        std::fprintf(stderr, "Warning: page %d: %s\n", warning.page, warning.text.c_str());
      } else {
        std::fprintf(stderr, "Warning: %s\n", warning.text.c_str());
      }
    }
    if (result.ok) {
      std::printf("%d pages -> %d paragraphs, %d images, %d scanned pages", result.pages,
                  result.paragraphs, result.images, result.scannedPages);
      // A clean conversion keeps the summary it always had.
      const size_t warnings = result.warnings.size();
      if (warnings > 0) std::printf(", %zu warning%s", warnings, warnings == 1 ? "" : "s");
      std::printf("\n");
    } else {
      std::fprintf(stderr, "Error: %s\n", result.error.c_str());
    }
  }
  if (result.ok) return 0;
  return result.passwordRequired ? 3 : 1;
}
