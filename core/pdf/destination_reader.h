// SPDX-License-Identifier: BSD-3-Clause
// Where a destination of the document leads: its page and the top of its view.
#pragma once

#include "core/model/raw_structure.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// The page (-1 when the destination names none of the document's) and, for
// views that give one, the top edge. A null destination leads nowhere.
RawDestination ReadDestination(FPDF_DOCUMENT document, FPDF_DEST dest);

}  // namespace leaf
