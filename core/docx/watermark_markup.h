// SPDX-License-Identifier: BSD-3-Clause
// A watermark as Word's own watermark command writes it: a paragraph of the
// page header holding a text shape behind the text, turned as the stamp is.
#pragma once

#include <string>

#include "core/model/running_heads.h"

namespace leaf {

// The namespaces the shape's markup uses, as attributes of the header's root.
void AppendWatermarkNamespaces(std::string& out);

// The paragraph holding the shape; `number` tells apart the shapes of
// several header parts.
void AppendWatermarkParagraph(std::string& out, const Watermark& mark, int number);

}  // namespace leaf
