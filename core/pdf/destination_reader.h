// SPDX-License-Identifier: BSD-3-Clause
// Where a destination of the document leads: its page and the top of its view.
#pragma once

#include "core/model/raw_structure.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// The page (-1 when the destination names none of the document's) and, for
// views that give one, the top edge. A null destination leads nowhere.
RawDestination ReadDestination(FPDF_DOCUMENT document, FPDF_DEST dest);

// Whether following an action of this type (FPDFAction_GetType) leaves the
// document: another file, a program, an embedded file. PDFium hands out the
// destination of a GoToR or GoToE action, which names a page of that other
// file, as if it were a place here, so the action is asked first.
bool LeavesDocument(unsigned long actionType);

}  // namespace leaf
