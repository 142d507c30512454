// SPDX-License-Identifier: BSD-3-Clause
// Unit conversion of the writer: points to twentieths of a point. Numbers are
// always formatted without any locale.
#pragma once

#include <cstdint>

#include "core/base/rounding.h"

namespace leaf {

// Points to twentieths of a point, rounded half away from zero.
inline int32_t ToTwips(double points) { return RoundToInt32(points * 20.0); }

// The attributes of single line spacing (a line as high as its font or
// picture), for paragraphs whose pitch is not measured.
constexpr const char* kSingleLineSpacing = "w:line=\"240\" w:lineRule=\"auto\"";

}  // namespace leaf
