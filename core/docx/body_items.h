// SPDX-License-Identifier: BSD-3-Clause
// The body's items written into the document: each of layout's decisions
// (a paragraph, a picture on its own or behind the text, a table, a new
// section, a stretch set in columns) mapped onto the document's markup.
#pragma once

#include <cstdint>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/model/body.h"
#include "core/model/page.h"

namespace leaf {

// What the items written so far hold.
struct BodyCounts {
  int32_t paragraphs = 0;
  int32_t pictures = 0;
  int32_t tables = 0;
};

// Writes the items, in order, as they stand: page breaks, section starts and
// column changes are already settled. Picture items refer to `pictures`
// (their page's), whose bytes move into the document.
void AddBodyItems(std::vector<BodyItem>& items, std::vector<PagePicture>& pictures,
                  DocxDocument& docx, BodyCounts& counts);

}  // namespace leaf
