// SPDX-License-Identifier: BSD-3-Clause
// One page of the PDF read into its page record: text lines, then either its
// pictures or, for a page without a usable text layer, one picture of it.
#pragma once

#include <string>
#include <vector>

#include "core/layout/page_lines.h"
#include "core/model/image.h"
#include "core/model/options.h"
#include "core/model/page.h"
#include "core/model/raw_graphics.h"
#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"

namespace leaf {

// What the pages of one conversion share.
struct PageExtractionContext {
  PageExtractionContext(const PdfDocument& document, const Options& options,
                        const ImageEncoder& encoder)
      : reader(document), options(options), encoder(encoder) {}

  PdfPageReader reader;
  const Options& options;
  const ImageEncoder& encoder;
  RawPageText raw;  // the page being read; one storage serves every page
  RawPageGraphics graphics;  // likewise
  std::vector<RawLink> links;  // likewise, read when the options ask for structure
  RawPageStructure structure;
  LineBuildingContext lines;
};

// Fills `page` from PDF page `index` (0-based): size, text lines, pictures
// (embedded ones and the vector figures rendered, whose labels then leave
// the lines) or the rendering of a text-less page. False only when the page
// cannot be loaded. What the page loses on the way (a picture that cannot be
// read or encoded, a rendering that fails) is added to `warnings`.
bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message, std::vector<Warning>& warnings);

}  // namespace leaf
