// SPDX-License-Identifier: BSD-3-Clause
// page_census: the most a real page holds of what the reader keeps per page.
//
// For each PDF named on the command line it prints the page count and the
// largest number, on any one page, of characters of the text page, path
// objects and shadings, their points, and image objects (top-level and
// inside form objects), with the page that holds it, read past the reader's
// per-page limits. Those limits (core/pdf/page_reader.h) are chosen well
// above these figures for the corpus; run it again when the corpus grows:
//   build/bench/page_census /work/shared/corpus/*.pdf
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/model/raw_graphics.h"
#include "core/model/raw_text.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_library.h"

namespace {

// The largest value seen and the 1-based page that holds it.
struct Most {
  size_t value = 0;
  int page = 0;
  void Take(size_t v, int index) {
    if (v > value) {
      value = v;
      page = index + 1;
    }
  }
};

void Print(const char* name, const Most& most) {
  std::printf("  %-10s %9zu (page %d)", name, most.value, most.page);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: page_census FILE.pdf...\n");
    return 2;
  }
  leaf::PdfLibrary library;
  Most overall[4];
  for (int a = 1; a < argc; ++a) {
    leaf::PdfDocument document;
    if (!leaf::LoadDocument(argv[a], "", document).loaded()) {
      std::printf("%s: cannot be loaded\n", argv[a]);
      continue;
    }
    leaf::PdfPageReader reader(document);
    leaf::RawPageText text;
    leaf::RawPageGraphics graphics;
    Most most[4];
    const int pages = leaf::PageCount(document);
    for (int i = 0; i < pages; ++i) {
      if (!reader.Open(i)) continue;
      // Past the reader's limits, to see what pages really hold.
      if (reader.ReadText(text, SIZE_MAX)) most[0].Take(text.chars.size(), i);
      reader.ReadGraphics(graphics, SIZE_MAX);
      most[1].Take(graphics.objects.size(), i);
      size_t points = 0;
      for (const leaf::RawVectorObject& object : graphics.objects) {
        points += static_cast<size_t>(object.segmentCount);
      }
      most[2].Take(points, i);
      most[3].Take(graphics.images.size(), i);
    }
    std::printf("%s: %d pages\n", argv[a], pages);
    const char* names[4] = {"chars", "paths", "points", "images"};
    for (int k = 0; k < 4; ++k) {
      Print(names[k], most[k]);
      if (most[k].value > overall[k].value) overall[k] = most[k];
    }
    std::printf("\n");
  }
  std::printf("largest on one page: chars %zu, paths %zu, points %zu, images %zu\n", overall[0].value,
              overall[1].value, overall[2].value, overall[3].value);
  return 0;
}
