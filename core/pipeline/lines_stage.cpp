// SPDX-License-Identifier: BSD-3-Clause
// Stage 2 of a page's journey (page_journey.h): the lines.
#include "core/layout/text/form_marks.h"
#include "core/layout/text/page_lines.h"
#include "core/layout/text/page_marks.h"
#include "core/pipeline/page_journey.h"

namespace leaf {

void BuildLines(const PageSource& source, const Options& options, LineBuildingContext& lines,
                PageContent& page) {
  page.width = source.width;
  page.height = source.height;
  lines.keepWordPlaces = options.tables;
  page.rulings = source.rulings;
  page.decorations.clear();
  page.formMarks = source.formMarks;
  if (source.hasText) {
    if (options.structure) {
      const PageMarks marks(source.links, source.structure);
      BuildPageLines(source.raw, page, lines, &marks);
    } else {
      BuildPageLines(source.raw, page, lines);
    }
  }
  FlagFormMarkLines(page);
  // Text read in a turned frame does not share the drawing's coordinates.
  if (page.width != source.width || page.height != source.height) page.rulings = PageRulings{};
  ReleaseSpareRoom(page);
}

}  // namespace leaf
