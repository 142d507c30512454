#include "core/pipeline/extract_page.h"

#include <utility>
#include <vector>

#include "core/image/encode_picture.h"

namespace leaf {

bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message) {
  PdfPageReader& reader = context.reader;
  if (!reader.Open(index, message)) return false;
  page.width = reader.Width();
  page.height = reader.Height();
  if (reader.ReadText(context.raw)) BuildPageLines(context.raw, page, context.lines);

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
  }
  reader.Close();
  return true;
}

}  // namespace leaf
