// SPDX-License-Identifier: BSD-3-Clause
// Something a conversion could not carry over while still writing the
// document: a picture that could not be read, a page that could not be loaded.
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

struct Warning {
  int32_t page = 0;  // 1-based; 0 when the whole document is meant
  std::string text;  // UTF-8, for people
};

}  // namespace leaf
