// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/body_items.h"

#include <utility>

namespace leaf {
namespace {

// How drawings are named: pictures of the PDF, and its vector figures rendered.
constexpr const char* kPictureName = "Picture";
constexpr const char* kFigureName = "Figure";

void AddPictureItem(const PictureItem& item, PageImage& picture, DocxDocument& docx) {
  const char* name = picture.figure ? kFigureName : kPictureName;
  const double width = picture.right - picture.left;
  const double height = picture.top - picture.bottom;
  if (item.behindText) {
    docx.AddPictureBehindText(std::move(picture.encoded.data), picture.encoded.extension, width,
                              height, item.pageLeft, item.pageTop, name);
    return;
  }
  docx.AddPicture(std::move(picture.encoded.data), picture.encoded.extension, width, height,
                  item.alignment, item.pageBreakBefore, name);
}

}  // namespace

void AddBodyItems(std::vector<BodyItem>& items, std::vector<PageImage>& pictures,
                  DocxDocument& docx, BodyCounts& counts) {
  for (BodyItem& item : items) {
    switch (item.kind) {
      case BodyItemKind::kParagraph:
        docx.AddParagraph(item.block);
        ++counts.paragraphs;
        break;
      case BodyItemKind::kPicture:
        // Each picture is written once, so its bytes move into the document
        // instead of being copied.
        AddPictureItem(item.picture, pictures[item.picture.image], docx);
        ++counts.pictures;
        break;
      case BodyItemKind::kTable:
        docx.AddTable(item.table, item.table.pageBreakBefore);
        ++counts.tables;
        break;
      case BodyItemKind::kSectionStart:
        docx.StartSection(item.section);
        break;
      case BodyItemKind::kColumnsStart:
        docx.StartColumns(item.columns);
        break;
      case BodyItemKind::kColumnsEnd:
        docx.EndColumns();
        break;
    }
  }
}

}  // namespace leaf
