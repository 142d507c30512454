// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/extract_page.h"

#include <utility>
#include <vector>

#include "core/image/encode_picture.h"
#include "core/layout/figures.h"
#include "core/layout/rulings.h"
#include "core/layout/tables.h"
#include "core/layout/page_marks.h"

namespace leaf {
namespace {

// "1 picture could not be read", "3 pictures could not be read".
std::string PictureCount(int count, const std::string& what) {
  return std::to_string(count) + (count == 1 ? " picture " : " pictures ") + what;
}

void Warn(std::vector<Warning>& warnings, int index, std::string text) {
  warnings.push_back(Warning{index + 1, std::move(text)});
}

// Whether the page's drawing shares the coordinates of its text: text read
// in a turned frame does not.
bool GraphicsMatchText(PdfPageReader& reader, const PageContent& page) {
  return reader.QuarterTurnsShown() == 0 && page.width == reader.Width() &&
         page.height == reader.Height();
}

// Renders the page's vector figures into pictures, leaving ruled tables
// alone. The labels and pictures inside a figure leave the page only once
// its rendering is safely encoded; so do the rules drawn inside it.
void AddFigures(PageExtractionContext& context, PageContent& page) {
  PdfPageReader& reader = context.reader;
  const std::vector<RawBox> tableAreas =
      context.options.tables ? RuledTableAreas(page) : std::vector<RawBox>();
  std::vector<Figure> figures = FindFigures(context.graphics, page, tableAreas);
  if (figures.empty()) return;
  std::vector<Figure> rendered;
  std::vector<PageImage> pictures;
  for (Figure& figure : figures) {
    RawPicture picture;
    PageImage image;
    if (!reader.RenderRegion(figure.box, context.options.dpi, picture) ||
        !EncodePicture(picture, context.encoder, image)) {
      continue;
    }
    image.figure = true;
    rendered.push_back(std::move(figure));
    pictures.push_back(std::move(image));
  }
  RemoveFigureContent(rendered, page);
  std::vector<RawBox> areas;
  for (const Figure& figure : rendered) areas.push_back(figure.box);
  DropRulingsInside(areas, page.rulings);
  for (PageImage& image : pictures) page.images.push_back(std::move(image));
}

}  // namespace

bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message, std::vector<Warning>& warnings) {
  PdfPageReader& reader = context.reader;
  if (!reader.Open(index, message)) return false;
  page.width = reader.Width();
  page.height = reader.Height();
  context.lines.keepWordPlaces = context.options.tables;
  if (reader.ReadText(context.raw)) {
    if (context.options.structure) {
      reader.ReadCharMarks(context.raw);
      reader.ReadLinks(context.links);
      reader.ReadStructure(context.structure);
      const PageMarks marks(context.links, context.structure);
      BuildPageLines(context.raw, page, context.lines, &marks);
    } else {
      BuildPageLines(context.raw, page, context.lines);
    }
  }

  int notEncoded = 0;
  const auto keep = [&](RawPicture& picture) {
    PageImage image;
    if (!EncodePicture(picture, context.encoder, image)) {
      ++notEncoded;
      return false;
    }
    page.images.push_back(std::move(image));
    return true;
  };
  if (context.options.scannedPages && HasTooLittleText(page) && reader.ObjectCount() >= 1) {
    std::vector<TextLine>().swap(page.lines);
    RawPicture picture;
    if (reader.Render(context.options.dpi, page.width, page.height, picture)) keep(picture);
    page.scanned = !page.images.empty();
    if (!page.scanned) Warn(warnings, index, "the page could not be rendered as a picture; it is missing");
    notEncoded = 0;  // told by the warning above
  } else {
    if (context.options.images) {
      const PictureReadCounts counts = reader.ReadPictures(page.width, page.height, keep);
      if (counts.unreadable > 0) Warn(warnings, index, PictureCount(counts.unreadable, "could not be read"));
      if (counts.beyondLimit > 0) {
        Warn(warnings, index,
             PictureCount(counts.beyondLimit, "beyond the " + std::to_string(kMaxPicturesPerPage) +
                                                  " a page may hold were left out"));
      }
    }
    if ((context.options.images || context.options.tables) && GraphicsMatchText(reader, page)) {
      reader.ReadGraphics(context.graphics);
      if (context.options.tables) page.rulings = CollectRulings(context.graphics, page);
      if (context.options.images) AddFigures(context, page);
    }
  }
  if (notEncoded > 0) Warn(warnings, index, PictureCount(notEncoded, "could not be encoded"));
  reader.Close();
  return true;
}

}  // namespace leaf
