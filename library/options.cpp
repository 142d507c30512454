// SPDX-License-Identifier: BSD-3-Clause
// The public options, each a row of the option table under its keyword.
#include <leafpress/leafpress.h>

#include <string>

#include "library/option_keywords.h"
#include "library/options_impl.h"

namespace leafpress {
namespace {

// Words the kind for the error that RowOf throws when a name belongs to an option of another kind;
// the trailing empty return is reached only for a value outside the enum's three.
std::string KindName(OptionKind kind) {
  switch (kind) {
    case OptionKind::kSwitch: return "a switch";
    case OptionKind::kNumber: return "a number";
    case OptionKind::kText: return "a text";
  }
  return {};
}

// A row counts as a number when it has a number member, else as a text when it has a text member,
// else as a switch, so the number test wins if a row had both.
OptionKind KindOf(const leaf::OptionRow& row) {
  if (row.number) return OptionKind::kNumber;
  if (row.text) return OptionKind::kText;
  return OptionKind::kSwitch;
}

// The row `name` names, which must be of `kind`.
const leaf::OptionRow& RowOf(std::string_view name, OptionKind kind) {
  // FindKeyword gives nullptr both for an unknown name and for rows with no member to set. For
  // example, RowOf("tables", kNumber) throws "the option 'tables' is a switch, not a number".
  const leaf::OptionRow* row = detail::FindKeyword(name);
  if (!row) throw std::invalid_argument("no option named '" + std::string(name) + "'");
  if (KindOf(*row) != kind) {
    throw std::invalid_argument("the option '" + std::string(name) + "' is " +
                                KindName(KindOf(*row)) + ", not " + KindName(kind));
  }
  return *row;
}

}  // namespace

std::vector<OptionInfo> AvailableOptions() {
  // A default-constructed core Options holds the command line's defaults, which every reported
  // default is read from.
  const leaf::Options defaults;
  std::vector<OptionInfo> infos;
  // Rows are listed in the option table's own order and skipped by the same test FindKeyword uses,
  // so each listed name is one the setters accept.
  for (const leaf::OptionRow& row : leaf::kOptionTable) {
    if (!row.flag && !row.number && !row.text) continue;
    OptionInfo info;
    info.name = detail::KeywordName(row);
    info.kind = KindOf(row);
    info.help = std::string(row.help);
    info.description = leaf::ManualText(row);
    if (row.flag) {
      info.switchDefault = detail::SwitchValue(row, defaults);
      // helpWhen is found by setting the member as giving the command-line switch would (row.sets)
      // and reading it back under the keyword. For "--no-images" that reads false, so the help
      // describes what "images" off does.
      leaf::Options given = defaults;
      given.*row.flag = row.sets;
      info.helpWhen = detail::SwitchValue(row, given);
    }
    if (row.number) {
      info.numberDefault = defaults.*row.number;
      info.least = row.range.least;
      info.most = row.range.most;
    }
    if (row.text) info.textDefault = leaf::DefaultText(row);
    infos.push_back(std::move(info));
  }
  return infos;
}

Options::Options() : impl_(std::make_unique<Impl>()) {}
Options::~Options() = default;
// Copies deep-copy the Impl, so two Options never share core options.
Options::Options(const Options& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Options& Options::operator=(const Options& other) {
  *impl_ = *other.impl_;
  return *this;
}
// The moved-from object gets a fresh default Impl in the swap, so its impl_ is never null and
// impl() stays usable on it.
Options::Options(Options&& other) noexcept : impl_(std::make_unique<Impl>()) {
  std::swap(impl_, other.impl_);
}
Options& Options::operator=(Options&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}

void Options::SetSwitch(std::string_view name, bool on) {
  detail::SetSwitchValue(RowOf(name, OptionKind::kSwitch), on, impl_->options);
}

void Options::SetNumber(std::string_view name, int32_t value) {
  const leaf::OptionRow& row = RowOf(name, OptionKind::kNumber);
  // A row without a range takes any int32 value; out-of-range values throw before the member is
  // changed.
  if (row.HasRange() && (value < row.range.least || value > row.range.most)) {
    throw std::out_of_range("the option '" + std::string(name) + "' takes " + leaf::RangeText(row) +
                            ", not " + std::to_string(value));
  }
  impl_->options.*row.number = value;
}

void Options::SetText(std::string_view name, std::string_view value) {
  const leaf::OptionRow& row = RowOf(name, OptionKind::kText);
  // The same check as the command line's: the languages name data files.
  if (row.text == &leaf::Options::ocrLanguages && !value.empty() && !leaf::IsOcrLanguageList(value)) {
    throw std::out_of_range("the option '" + std::string(name) + "' takes languages as eng+deu, not '" +
                            std::string(value) + "'");
  }
  impl_->options.*row.text = std::string(value);
}

// The getters throw the same invalid_argument as the setters for an unknown name or a wrong kind.
bool Options::Switch(std::string_view name) const {
  return detail::SwitchValue(RowOf(name, OptionKind::kSwitch), impl_->options);
}

int32_t Options::Number(std::string_view name) const {
  return impl_->options.*RowOf(name, OptionKind::kNumber).number;
}

std::string Options::Text(std::string_view name) const {
  return impl_->options.*RowOf(name, OptionKind::kText).text;
}

// The password is no table row, so it has no keyword and AvailableOptions never lists it.
void Options::SetPassword(std::string_view password) { impl_->options.password = std::string(password); }

}  // namespace leafpress
