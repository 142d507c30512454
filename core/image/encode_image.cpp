#include "core/image/encode_image.h"

namespace leaf {

// Early version: picture encoding arrives with the picture work.
bool EncodeImage(const uint8_t*, int, int, int, bool, EncodedImage&) { return false; }

}  // namespace leaf
