// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/docx/zip_deflate.h"
#include "core/docx/zip_writer.h"

namespace leaf {

// The package written while the document is made, with the document part
// streamed (its members stored, the document without structure): BeginPackage writes the members before the document part (their
// text needs the pictures the document will hold, named in `media` in the
// order they will be added) and starts it; WriteSettledBody moves the body's
// settled markup into it whenever the caller likes; FinishPackage ends it and
// adds the pictures, whose data are released as they are stored. The archive
// is the same as BuildPackage's. Throws std::logic_error when the pictures
// added differ from `media`, and the size limit's error (ZipWriter).
void BeginPackage(const DocxDocument& document, const MediaPlan& media,
                  ZipWriter& zip);
void WriteSettledBody(DocxDocument& document, ZipWriter& zip);
void FinishPackage(DocxDocument& document, const MediaPlan& media, ZipWriter& zip);

// Adds every member of the package to `zip`, the document part whole:
// stored unless `compression` asks for deflate. The body and the media data
// are released as they are stored. With `documentPart`, the document part
// was deflated while it was written (DocumentHead, the settled body piece by
// piece, TakeDocumentEnd) and is taken from there, the body left as it is.
void AddPackageMembers(DocxDocument& document, ZipWriter& zip, ZipCompression compression,
                       const PieceDeflater* documentPart = nullptr);

// Assembles the Word package (a ZIP archive, its members stored unless
// `compression` asks for deflate) from the document; the body and the media
// data are released as they are stored.
void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out,
                  ZipCompression compression = ZipCompression::kStore);

}  // namespace leaf
