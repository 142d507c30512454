// The one entry into the conversion core: one PDF file to one Word document.
#pragma once

#include <filesystem>

#include "core/pipeline/options.h"

namespace leaf {

// Runs the whole conversion on the caller's thread. Never throws: every
// failure ends in a result with ok false and a message. PDFium must have been
// started (PdfLibrary) by the caller.
ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder);

}  // namespace leaf
