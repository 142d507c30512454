#include "core/pipeline/extract_page.h"

#include <utility>
#include <vector>

#include "core/image/encode_picture.h"
#include "core/layout/figures.h"
#include "core/layout/page_marks.h"

namespace leaf {
namespace {

// Renders the page's vector figures into pictures. The labels and pictures
// inside a figure leave the page only once its rendering is safely encoded.
void AddFigures(PageExtractionContext& context, PageContent& page) {
  PdfPageReader& reader = context.reader;
  // Text read in a turned frame does not share the drawing's coordinates.
  if (reader.QuarterTurnsShown() != 0 || page.width != reader.Width() ||
      page.height != reader.Height()) {
    return;
  }
  reader.ReadGraphics(context.graphics);
  std::vector<Figure> figures = FindFigures(context.graphics, page);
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
  for (PageImage& image : pictures) page.images.push_back(std::move(image));
}

}  // namespace

bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message) {
  PdfPageReader& reader = context.reader;
  if (!reader.Open(index, message)) return false;
  page.width = reader.Width();
  page.height = reader.Height();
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

  const auto keep = [&](RawPicture& picture) {
    PageImage image;
    if (!EncodePicture(picture, context.encoder, image)) return false;
    page.images.push_back(std::move(image));
    return true;
  };
  if (context.options.scannedPages && HasTooLittleText(page) && reader.ObjectCount() >= 1) {
    std::vector<TextLine>().swap(page.lines);
    RawPicture picture;
    if (reader.Render(context.options.dpi, page.width, page.height, picture)) keep(picture);
    page.scanned = !page.images.empty();
  } else if (context.options.images) {
    reader.ReadPictures(page.width, page.height, keep);
    AddFigures(context, page);
  }
  reader.Close();
  return true;
}

}  // namespace leaf
