#pragma once

#include <cstdint>

#include "core/pdf/page_content.h"

namespace leaf {

// The image encoder both programs hand to Convert: JPEG for photographs,
// PNG otherwise, with the core's own PNG encoder as the fallback.
bool EncodeImage(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                 EncodedImage& out);

}  // namespace leaf
