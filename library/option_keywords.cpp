// SPDX-License-Identifier: BSD-3-Clause
#include "library/option_keywords.h"

namespace leafpress::detail {
namespace {

constexpr std::string_view kLongPrefix = "--";
// A switch named "--no-x" turns x off; its keyword is x.
constexpr std::string_view kNegation = "no-";

bool IsNegation(const leaf::OptionRow& row) {
  return row.name.substr(kLongPrefix.size()).starts_with(kNegation);
}

}  // namespace

std::string KeywordName(const leaf::OptionRow& row) {
  std::string_view name = row.name;
  if (name.starts_with(kLongPrefix)) name.remove_prefix(kLongPrefix.size());
  if (name.starts_with(kNegation)) name.remove_prefix(kNegation.size());
  std::string keyword(name);
  for (char& c : keyword) {
    if (c == '-') c = '_';
  }
  return keyword;
}

const leaf::OptionRow* FindKeyword(std::string_view keyword) {
  for (const leaf::OptionRow& row : leaf::kOptionTable) {
    // Options the programs alone take (none yet) have no member to set.
    if (!row.flag && !row.number && !row.text) continue;
    if (KeywordName(row) == keyword) return &row;
  }
  return nullptr;
}

bool SwitchValue(const leaf::OptionRow& row, const leaf::Options& options) {
  const bool given = options.*row.flag == row.sets;
  return IsNegation(row) ? !given : given;
}

void SetSwitchValue(const leaf::OptionRow& row, bool on, leaf::Options& options) {
  const bool given = IsNegation(row) ? !on : on;
  options.*row.flag = given ? row.sets : !row.sets;
}

}  // namespace leafpress::detail
