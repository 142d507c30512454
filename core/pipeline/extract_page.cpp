// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/extract_page.h"

#include <utility>
#include <vector>

#include "core/image/encode_picture.h"
#include "core/layout/figures/figures.h"
#include "core/layout/text/page_marks.h"
#include "core/layout/tables/rulings_from_graphics.h"
#include "core/layout/tables/tables.h"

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

// The open page's vector figures, found from the graphics read, its lines
// and the pictures in page.images, ruled tables left alone; each rendered at
// the conversion's dpi (a figure that cannot be rendered is left out).
void RenderFigures(PageExtractionContext& context, const PageContent& page,
                   std::vector<Figure>& figures, std::vector<RawPicture>& renderings) {
  const std::vector<RawBox> tableAreas =
      context.options.tables ? RuledTableAreas(page) : std::vector<RawBox>();
  for (Figure& figure : FindFigures(context.graphics, page, tableAreas)) {
    RawPicture picture;
    if (!context.reader.RenderRegion(figure.box, context.options.dpi, picture)) continue;
    figures.push_back(std::move(figure));
    renderings.push_back(std::move(picture));
  }
}

// Encodes the figures' renderings and places the figures that encode. The
// labels and pictures inside a figure leave the page only once its rendering
// is safely encoded; so do the rules drawn inside it.
void PlaceFigures(std::vector<Figure>& figures, std::vector<RawPicture>& renderings,
                  const ImageEncoder& encoder, PageContent& page) {
  if (figures.empty()) return;
  std::vector<Figure> placed;
  std::vector<PageImage> pictures;
  for (size_t i = 0; i < figures.size(); ++i) {
    PageImage image;
    const bool encoded = EncodePicture(renderings[i], encoder, image);
    renderings[i] = RawPicture{};  // its pixels are no longer needed
    if (!encoded) continue;
    image.figure = true;
    placed.push_back(std::move(figures[i]));
    pictures.push_back(std::move(image));
  }
  RemoveFigureContent(placed, page);
  std::vector<RawBox> areas;
  for (const Figure& figure : placed) areas.push_back(figure.box);
  DropRulingsInside(areas, page.rulings);
  for (PageImage& image : pictures) page.images.push_back(std::move(image));
}

// Reads the open page's embedded pictures as they are, for encoding later;
// false (and none kept) at the limit of a page, where which pictures count
// depends on which of them encode.
bool ReadRawPictures(PdfPageReader& reader, double width, double height, PageRead& read) {
  const PictureReadCounts counts =
      reader.ReadPictures(width, height, [&read](RawPicture& picture) {
        read.pictures.push_back(std::move(picture));
        return true;
      });
  if (static_cast<int>(read.pictures.size()) >= kMaxPicturesPerPage) {
    read.pictures.clear();
    return false;
  }
  WarnUnread(read.warnings, read.index, counts);
  return true;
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

// Finishes a page left open, its lines built, on the calling thread: its
// pictures encoded as they are read and its figures, or, when it has too
// little text, the rendering of the whole page, left in `scan` (true then).
bool FinishPageInPlace(PageExtractionContext& context, const PageRead& read, PageContent& page,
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
    if (context.options.images) {
      std::vector<Figure> figures;
      std::vector<RawPicture> renderings;
      RenderFigures(context, page, figures, renderings);
      PlaceFigures(figures, renderings, context.encoder, page);
    }
  }
  WarnNotEncoded(warnings, index, notEncoded);
  reader.Close();
  return false;
}

// Encodes and places what CollectPageOnReader took of a page; true when an
// embedded picture does not encode: the figures were found with it, so the
// reader finishes the page again.
bool PlaceCollected(PageRead& read, const ImageEncoder& encoder, PageContent& page,
                    std::vector<Warning>& warnings) {
  for (RawPicture& picture : read.pictures) {
    PageImage image;
    if (!EncodePicture(picture, encoder, image)) {
      page.images.clear();
      return true;
    }
    picture = RawPicture{};  // its pixels are no longer needed
    page.images.push_back(std::move(image));
  }
  read.pictures.clear();
  warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
  PlaceFigures(read.figures, read.figurePictures, encoder, page);
  read.figures.clear();
  read.figurePictures.clear();
  return false;
}

}  // namespace

size_t PixelBytes(const PageRead& read) {
  size_t bytes = 0;
  for (const RawPicture& picture : read.pictures) bytes += picture.pixels.size();
  for (const RawPicture& picture : read.figurePictures) bytes += picture.pixels.size();
  return bytes;
}

void ReadPage(PageExtractionContext& context, PageRead& read) {
  PdfPageReader& reader = context.reader;
  const Options& options = context.options;
  read.loaded = reader.Open(read.index, read.message);
  read.finishOnReader = false;
  read.graphicsRead = false;
  read.atPictureLimit = false;
  read.scan = false;
  read.collected = false;
  read.pictures.clear();
  read.figures.clear();
  read.figurePictures.clear();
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
    if (!ReadRawPictures(reader, read.width, read.height, read)) {
      // The reader takes them again, one by one, encoding as it goes.
      read.finishOnReader = true;
      read.atPictureLimit = true;
      return;
    }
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
  if (read.collected) return PlaceCollected(read, encoder, page, warnings);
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

PageCollection CollectPageOnReader(PageExtractionContext& context, PageRead& read,
                                   PageContent& page, std::vector<Warning>& warnings) {
  PdfPageReader& reader = context.reader;
  const Options& options = context.options;
  if (options.scannedPages && HasTooLittleText(page) && read.objects >= 1) {
    RawPicture scan;
    if (!RenderOpenPage(context, read.index, page, warnings, scan)) return PageCollection::kDone;
    read.pictures.push_back(std::move(scan));
    read.scan = true;
    return PageCollection::kScan;
  }
  if (options.images) {
    if (read.atPictureLimit || !ReadRawPictures(reader, page.width, page.height, read)) {
      reader.Close();
      return PageCollection::kAgain;
    }
  }
  if ((options.images || options.tables) && GraphicsMatchText(reader, page)) {
    if (!read.graphicsRead) reader.ReadGraphics(context.graphics);
    if (options.tables) page.rulings = CollectRulings(context.graphics, page);
    if (options.images) {
      // Found as if every picture will encode: BuildPage hands the page back
      // when one does not.
      for (const RawPicture& picture : read.pictures) PlacePicture(picture, page.images.emplace_back());
      RenderFigures(context, page, read.figures, read.figurePictures);
      page.images.clear();
    }
  }
  reader.Close();
  if (read.pictures.empty() && read.figures.empty()) {
    warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
    return PageCollection::kDone;
  }
  read.collected = true;
  return PageCollection::kCollected;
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
  if (FinishPageInPlace(context, read, page, warnings, scan)) {
    EncodeScan(scan, context.encoder, read.index, page, warnings);
  }
}

}  // namespace leaf
