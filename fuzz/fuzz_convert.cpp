// SPDX-License-Identifier: BSD-3-Clause
// Feeds arbitrary bytes as a PDF file through the whole conversion, exactly
// as leafconv runs it: load, every page, layout, markup, package, commit.
// Checks what must hold for every input: a failure always carries a message,
// a success leaves a complete file whose XML parts an independent XML parser
// accepts, and no partial file is ever left behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/image/encode_image.h"
#include "core/pdf/pdf_library.h"
#include "core/pipeline/convert.h"
#include "tests/support/package_xml_check.h"

namespace {

// Pages converted before the fuzzer cancels: keeps one input's run short
// while every stage still runs for the short documents most inputs are.
constexpr int kMaxPages = 64;

struct Workspace {
  std::filesystem::path folder;
  std::filesystem::path input;
  std::filesystem::path output;
  std::filesystem::path partial;

  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "leaf-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    input = folder / "input.pdf";
    output = folder / "output.docx";
    partial = folder / "output.docx.partial";
  }
  ~Workspace() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // PDFium is started once for the process, as a front end does; it is never
  // shut down, since the process ends inside the fuzzer.
  static leaf::PdfLibrary* library = new leaf::PdfLibrary();
  static Workspace workspace;
  (void)library;

  {
    std::ofstream file(workspace.input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::error_code ec;
  std::filesystem::remove(workspace.output, ec);

  // The options follow the input's length, so one input always converts the
  // same way while the corpus as a whole covers the combinations.
  leaf::Options options;
  options.pageBreaks = (size & 1) != 0;
  options.headings = (size & 2) == 0;
  options.removeHeaders = (size & 4) == 0;
  options.images = (size & 8) == 0;
  options.scannedPages = (size & 16) == 0;
  options.tables = (size & 32) != 0;
  options.structure = (size & 64) != 0;
  options.columns = (size & 128) != 0;
  options.dpi = 72;  // the cheapest rendering; the dpi only scales the bitmap

  const leaf::ProgressCallback progress = [](int page, int) { return page < kMaxPages; };
  const leaf::ConvertResult result =
      leaf::Convert(workspace.input, workspace.output, options, progress, leaf::EncodeImage);

  if (std::filesystem::exists(workspace.partial)) Fail("partial file left behind");
  if (result.ok) {
    if (result.error.failed()) Fail("success with an error");
    std::ifstream file(workspace.output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || bytes.compare(0, 4, std::string("PK\x03\x04", 4)) != 0) {
      Fail("success without a complete package");
    }
    const std::string problem = leaf::test::CheckPackageXml(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!problem.empty()) {
      std::fprintf(stderr, "broken XML part: %s\n", problem.c_str());
      Fail("success with a package that is not well-formed");
    }
  } else {
    if (!result.error.failed()) Fail("failure without an error");
    if (std::filesystem::exists(workspace.output)) Fail("failure left an output file");
  }
  if (result.paragraphs < 0 || result.images < 0 || result.scannedPages < 0) {
    Fail("negative count");
  }
  return 0;
}
