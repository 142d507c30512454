// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/font_families.h"

namespace leaf {

int32_t FontFamilyNumbers::Number(std::string_view family) {
  std::lock_guard lock(mutex_);
  const auto found = numbers_.find(family);
  if (found != numbers_.end()) return found->second;
  // A new family gets the map's current size as its number, so numbers run 0, 1, 2 without gaps,
  // in the order families are first met.
  const auto number = static_cast<int32_t>(numbers_.size());
  numbers_.emplace(std::string(family), number);
  return number;
}

std::vector<std::string> FontFamilyNumbers::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names(numbers_.size());
  // Dense numbers fill every slot; the map is ordered by name, so each name is placed by its
  // number.
  for (const auto& [name, number] : numbers_) names[static_cast<size_t>(number)] = name;
  return names;
}

}  // namespace leaf
