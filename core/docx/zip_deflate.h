// SPDX-License-Identifier: BSD-3-Clause
// Raw deflate (ZIP method 8) of one member's data, through zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace leaf {

// Appends the deflated form of [data, data + length) to `out`. Returns false
// and leaves `out` as it was when the deflated form would not be smaller than
// the data (pictures in compressed formats, tiny members), so that the caller
// stores them instead. Throws std::bad_alloc when zlib runs out of memory.
bool AppendDeflated(const uint8_t* data, size_t length, std::vector<uint8_t>& out);

}  // namespace leaf
