// SPDX-License-Identifier: BSD-3-Clause
// The library's names of the option table's rows ("images" for
// "--no-images") and what a switch's value means for its member of Options:
// the one rule both the C++ interface and the Python keywords follow.
#pragma once

#include <string>
#include <string_view>

#include "core/model/option_table.h"

namespace leafpress::detail {

// The row's switch without "--" and a leading "no-", "-" made "_".
std::string KeywordName(const leaf::OptionRow& row);

// The row that `keyword` names; nullptr when none does.
const leaf::OptionRow* FindKeyword(std::string_view keyword);

// A switch's value under its keyword: "images" on means "--no-images" not
// given, "tables" on means "--tables" given.
bool SwitchValue(const leaf::OptionRow& row, const leaf::Options& options);
void SetSwitchValue(const leaf::OptionRow& row, bool on, leaf::Options& options);

}  // namespace leafpress::detail
