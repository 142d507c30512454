// SPDX-License-Identifier: BSD-3-Clause
// The standard CRC-32 of ZIP and PNG.
#pragma once

#include <cstddef>
#include <cstdint>

namespace leaf {

// Standard CRC-32 (ZIP, PNG), continuing from `crc` (0 to start).
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc);

}  // namespace leaf
