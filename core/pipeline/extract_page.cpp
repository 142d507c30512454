// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/extract_page.h"

#include <utility>
#include <vector>

#include "core/image/encode_picture.h"
#include "core/layout/figures.h"
#include "core/layout/page_marks.h"
#include "core/layout/rulings.h"
#include "core/layout/tables.h"

namespace leaf {
namespace {

// "1 picture could not be read", "3 pictures could not be read".
std::string PictureCount(int count, const std::string& what) {
  return std::to_string(count) + (count == 1 ? " picture " : " pictures ") + what;
}

void Warn(std::vector<Warning>& warnings, int index, std::string text) {
  warnings.push_back(Warning{index + 1, std::move(text)});
}

void WarnUnread(std::vector<Warning>& warnings, int index, const PictureReadCounts& counts) {
  if (counts.unreadable > 0) Warn(warnings, index, PictureCount(counts.unreadable, "could not be read"));
  if (counts.beyondLimit > 0) {
    Warn(warnings, index,
         PictureCount(counts.beyondLimit, "beyond the " + std::to_string(kMaxPicturesPerPage) +
                                              " a page may hold were left out"));
  }
}

void WarnNotEncoded(std::vector<Warning>& warnings, int index, int notEncoded) {
  if (notEncoded > 0) Warn(warnings, index, PictureCount(notEncoded, "could not be encoded"));
}

// Characters the page draws: with fewer than a page's lines need to count
// as text, the page may be a scan, decided once its lines are built.
int64_t DrawnChars(const RawPageText& raw) {
  int64_t count = 0;
  for (const RawChar& c : raw.chars) count += c.generated ? 0 : 1;
  return count;
}

// Whether the open page's drawing shares the coordinates of its text: text
// read in a turned frame does not.
bool GraphicsMatchText(PdfPageReader& reader, const PageContent& page) {
  return reader.QuarterTurnsShown() == 0 && page.width == reader.Width() &&
         page.height == reader.Height();
}

// Renders the page's vector figures into pictures, from the graphics already
// read, leaving ruled tables alone. The labels and pictures inside a figure
// leave the page only once its rendering is safely encoded; so do the rules
// drawn inside it.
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

constexpr const char* kNotRendered = "the page could not be rendered as a picture; it is missing";

// The open page rendered whole for its one picture, its lines dropped;
// closes it. False (and the loss told) when it cannot be rendered.
bool RenderOpenPage(PageExtractionContext& context, int index, PageContent& page,
                    std::vector<Warning>& warnings, RawPicture& scan) {
  PdfPageReader& reader = context.reader;
  std::vector<TextLine>().swap(page.lines);
  const bool rendered = reader.Render(context.options.dpi, page.width, page.height, scan);
  reader.Close();
  if (!rendered) Warn(warnings, index, kNotRendered);
  return rendered;
}

}  // namespace

void ReadPage(PageExtractionContext& context, PageRead& read) {
  PdfPageReader& reader = context.reader;
  const Options& options = context.options;
  read.loaded = reader.Open(read.index, read.message);
  read.finishOnReader = false;
  read.graphicsRead = false;
  read.scan = false;
  read.pictures.clear();
  read.warnings.clear();
  read.links.clear();
  read.structure = RawPageStructure{};
  if (!read.loaded) return;
  read.width = reader.Width();
  read.height = reader.Height();
  read.hasText = reader.ReadText(read.raw);
  if (read.hasText && options.structure) {
    reader.ReadCharMarks(read.raw);
    reader.ReadLinks(read.links);
    reader.ReadStructure(read.structure);
  }
  read.objects = reader.ObjectCount();

  if (options.scannedPages && read.objects >= 1 &&
      (!read.hasText || DrawnChars(read.raw) < kFewestTextChars)) {
    read.finishOnReader = true;  // perhaps a scan
    return;
  }
  if (options.tables) {
    // Rulings and ruled tables' areas are found from the page's lines and
    // its graphics together.
    read.finishOnReader = true;
    return;
  }
  if (options.images) {
    // Text read in a turned frame does not share the drawing's coordinates.
    if (reader.QuarterTurnsShown() == 0) {
      reader.ReadGraphics(context.graphics);
      read.graphicsRead = true;
      if (HasDrawing(context.graphics)) {
        read.finishOnReader = true;  // perhaps figures, found from the lines
        return;
      }
    }
    const PictureReadCounts counts =
        reader.ReadPictures(read.width, read.height, [&read](RawPicture& picture) {
          read.pictures.push_back(std::move(picture));
          return true;
        });
    // At the limit, which pictures count depends on which of them encode:
    // the reader takes them again, one by one.
    if (static_cast<int>(read.pictures.size()) >= kMaxPicturesPerPage) {
      read.pictures.clear();
      read.finishOnReader = true;
      return;
    }
    WarnUnread(read.warnings, read.index, counts);
  }
  reader.Close();
}

bool BuildPage(PageRead& read, const Options& options, const ImageEncoder& encoder,
               LineBuildingContext& lines, PageContent& page, std::vector<Warning>& warnings) {
  if (read.scan) {
    EncodeScan(read.pictures.front(), encoder, read.index, page, warnings);
    read.pictures.clear();
    return false;
  }
  page.width = read.width;
  page.height = read.height;
  lines.keepWordPlaces = options.tables;
  if (read.hasText) {
    if (options.structure) {
      const PageMarks marks(read.links, read.structure);
      BuildPageLines(read.raw, page, lines, &marks);
    } else {
      BuildPageLines(read.raw, page, lines);
    }
  }
  ReleaseSpareRoom(page);  // on this thread, off the reader's path
  if (read.finishOnReader) return false;
  // What the reader took assumed a page of text in the reader's frame: a
  // page that is a scan after all, or whose text turned the frame (the
  // pictures are placed in it), goes back to the reader.
  const bool scan = options.scannedPages && read.objects >= 1 && HasTooLittleText(page);
  const bool turned = options.images && (page.width != read.width || page.height != read.height);
  if (scan || turned) {
    read.pictures.clear();
    read.warnings.clear();
    return true;
  }
  warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
  int notEncoded = 0;
  for (RawPicture& picture : read.pictures) {
    PageImage image;
    if (EncodePicture(picture, encoder, image)) {
      page.images.push_back(std::move(image));
    } else {
      ++notEncoded;
    }
    picture = RawPicture{};  // its pixels are no longer needed
  }
  read.pictures.clear();
  WarnNotEncoded(warnings, read.index, notEncoded);
  return false;
}

bool FinishPageOnReader(PageExtractionContext& context, const PageRead& read, PageContent& page,
                        std::vector<Warning>& warnings, RawPicture& scan) {
  PdfPageReader& reader = context.reader;
  const int index = read.index;
  if (context.options.scannedPages && HasTooLittleText(page) && read.objects >= 1) {
    return RenderOpenPage(context, index, page, warnings, scan);
  }
  int notEncoded = 0;
  if (context.options.images) {
    const PictureReadCounts counts =
        reader.ReadPictures(page.width, page.height, [&](RawPicture& picture) {
          PageImage image;
          if (!EncodePicture(picture, context.encoder, image)) {
            ++notEncoded;
            return false;
          }
          page.images.push_back(std::move(image));
          return true;
        });
    WarnUnread(warnings, index, counts);
  }
  if ((context.options.images || context.options.tables) && GraphicsMatchText(reader, page)) {
    if (!read.graphicsRead) reader.ReadGraphics(context.graphics);
    if (context.options.tables) page.rulings = CollectRulings(context.graphics, page);
    if (context.options.images) AddFigures(context, page);
  }
  WarnNotEncoded(warnings, index, notEncoded);
  reader.Close();
  return false;
}

void EncodeScan(RawPicture& scan, const ImageEncoder& encoder, int index, PageContent& page,
                std::vector<Warning>& warnings) {
  PageImage image;
  if (EncodePicture(scan, encoder, image)) page.images.push_back(std::move(image));
  scan = RawPicture{};
  page.scanned = !page.images.empty();
  if (!page.scanned) Warn(warnings, index, kNotRendered);
}

void FinishPageAgain(PageExtractionContext& context, PageRead& read, PageContent& page,
                     std::vector<Warning>& warnings) {
  std::string message;
  if (!context.reader.Open(read.index, message)) {
    Warn(warnings, read.index, "the page could not be loaded again; its pictures are missing");
    return;
  }
  read.graphicsRead = false;
  RawPicture scan;
  if (FinishPageOnReader(context, read, page, warnings, scan)) {
    EncodeScan(scan, context.encoder, read.index, page, warnings);
  }
}

}  // namespace leaf
