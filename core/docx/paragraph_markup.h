// One paragraph's markup, as the body and table cells share it.
#pragma once

#include <string>
#include <string_view>

#include "core/model/body.h"

namespace leaf {

// Appends the paragraph (w:p) with its properties and runs; `anchors` (the
// runs of pictures behind the text) go first inside it.
void AppendParagraph(std::string& out, const TextBlock& block, std::string_view anchors = {});

}  // namespace leaf
