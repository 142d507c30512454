// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/body_items.h"

#include <utility>
#include <variant>

namespace leaf {
namespace {

// How drawings are named: pictures of the PDF, and its vector figures rendered.
constexpr const char* kPictureName = "Picture";
constexpr const char* kFigureName = "Figure";

// Writes each kind of item as the document's markup has it.
struct ItemWriter {
  std::vector<PagePicture>& pictures;
  DocxDocument& docx;
  BodyCounts& counts;

  void operator()(const TextBlock& block) {
    docx.AddParagraph(block);
    // An empty one only carries pictures at their places.
    if (!block.runs.empty()) ++counts.paragraphs;
  }
  void operator()(const PictureItem& item) {
    // Each picture is written once, so its bytes move into the document
    // instead of being copied.
    PagePicture& picture = pictures[item.index];
    const char* name = picture.figure ? kFigureName : kPictureName;
    const double width = picture.right - picture.left;
    const double height = picture.top - picture.bottom;
    if (item.place == PicturePlace::kBehindText) {
      docx.AddPictureBehindText(std::move(picture.encoded.data), picture.encoded.extension, width,
                                height, item.pageLeft, item.pageTop, name);
    } else if (item.place == PicturePlace::kWrapped) {
      docx.AddWrappedPicture(std::move(picture.encoded.data), picture.encoded.extension, width,
                             height, item.pageLeft, item.pageTop, item.index + 1, name);
    } else {
      docx.AddPicture(std::move(picture.encoded.data), picture.encoded.extension, width, height,
                      item.alignment, item.pageBreakBefore, name);
    }
    ++counts.pictures;
  }
  void operator()(const TableItem& table) {
    docx.AddTable(table, table.pageBreakBefore);
    ++counts.tables;
  }
  void operator()(const NewSection& section) { docx.StartSection(section.geometry); }
  void operator()(const ColumnsStart& start) { docx.StartColumns(start.columns); }
  void operator()(const ColumnsEnd&) { docx.EndColumns(); }
};

}  // namespace

void AddBodyItems(std::vector<BodyItem>& items, std::vector<PagePicture>& pictures,
                  DocxDocument& docx, BodyCounts& counts) {
  ItemWriter writer{pictures, docx, counts};
  for (const BodyItem& item : items) std::visit(writer, item);
}

}  // namespace leaf
