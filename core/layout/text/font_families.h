// SPDX-License-Identifier: BSD-3-Clause
// The numbers of a document's font families, for TextRun::weightFamily:
// bold by weight compares weights within one family over the whole
// document, so every page must number a family alike, whichever thread or
// process built its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace leaf {

class FontFamilyNumbers {
 public:
  // The family's number: the next free one the first time it is met. Safe
  // to call from several threads.
  int32_t Number(std::string_view family);

  // Every family met, by its number.
  std::vector<std::string> Names() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int32_t, std::less<>> numbers_;
};

}  // namespace leaf
