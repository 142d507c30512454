// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/running_headers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/base/rounding.h"

namespace leaf {
namespace {

using Occurrences = std::map<std::string, std::set<size_t>, std::less<>>;

// Running headers and footers live in the top and bottom tenth of the page.
constexpr double kBandShare = 0.1;
// A band line or picture repeats when it is on this share of the pages that
// have content (rounded half up), and on at least kFewestRepeats of them.
constexpr double kRepeatShare = 0.4;
constexpr size_t kFewestRepeats = 2;
// A page number has at most this many digits.
constexpr size_t kMostPageNumberDigits = 4;
// Pictures match by place and size rounded to four points, so that small
// differences between pages do not part them.
constexpr double kPictureKeyUnitsPerPoint = 0.25;

// Wholly inside the top or bottom band of the page.
bool InBand(double top, double bottom, double pageHeight) {
  return bottom > (1 - kBandShare) * pageHeight || top < kBandShare * pageHeight;
}

// The key with every digit group kept as its own "#" ("2023/11/05" gives
// "###"); false when a group is longer than a page number can be.
bool GroupKey(std::string_view text, std::string& key) {
  key.clear();
  size_t digits = 0;
  bool shortGroups = true;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool digit = c >= '0' && c <= '9';
    if (digit && digits == 0) key.push_back('#');
    digits = digit ? digits + 1 : 0;
    if (digits > kMostPageNumberDigits) shortGroups = false;
    if (c >= 'A' && c <= 'Z') {
      key.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || c >= 128) {
      key.push_back(ch);
    }
  }
  return shortGroups;
}

// The key under which a band line is counted across pages: the usual one,
// except where that looks like a page number while the line is none (a row
// of figures, a date); such a line keeps its digit groups apart, so that it
// repeats only with lines of the same shape.
std::string RepeatKey(std::string_view text) {
  std::string key = NormalizeHeaderText(text);
  if (IsPageNumberKey(key)) GroupKey(text, key);
  return key;
}

bool HasContent(const PageContent& page) { return !page.lines.empty() || !page.pictures.empty(); }

size_t PagesWith(const Occurrences& occurrences, const std::string& key) {
  const auto it = occurrences.find(key);
  return it == occurrences.end() ? 0 : it->second.size();
}

}  // namespace

std::string NormalizeHeaderText(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= '0' && c <= '9') {
      if (key.empty() || key.back() != '#') key.push_back('#');
    } else if (c >= 'A' && c <= 'Z') {
      key.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if (c >= 'a' && c <= 'z') {
      key.push_back(ch);
    } else if (c >= 128) {
      key.push_back(ch);
    }
  }
  return key;
}

bool IsPageNumberKey(std::string_view key) {
  static constexpr std::string_view kForms[] = {"#",     "p#",       "pg#",    "#of#",
                                                "page#", "page#of#", "seite#", "trang#"};
  return std::find(std::begin(kForms), std::end(kForms), key) != std::end(kForms);
}

bool IsPageNumberText(std::string_view text) {
  std::string key;
  return GroupKey(text, key) && IsPageNumberKey(key);
}

std::string PictureBandKey(double left, double right, double top, double bottom) {
  const auto quarter = [](double value) {
    return std::to_string(RoundToInt32(value * kPictureKeyUnitsPerPoint));
  };
  return quarter(left) + ":" + quarter(top) + ":" + quarter(right - left) + "x" +
         quarter(top - bottom);
}

void RemoveArtifactLines(std::vector<PageContent>& pages) {
  for (PageContent& page : pages) {
    if (page.elements.empty()) continue;
    std::erase_if(page.lines, [&page](const TextLine& line) {
      if (line.element < 0 || static_cast<size_t>(line.element) >= page.elements.size()) return false;
      const StructureRole role = page.elements[static_cast<size_t>(line.element)].role;
      return role == StructureRole::kPagination ||
             (role == StructureRole::kArtifact && InBand(line.top, line.bottom, page.height));
    });
  }
}

void RemoveRunningHeaders(std::vector<PageContent>& pages, std::vector<std::vector<TextLine>>* taken) {
  if (taken != nullptr) taken->assign(pages.size(), {});
  const size_t contentPages = static_cast<size_t>(std::count_if(pages.begin(), pages.end(), HasContent));
  if (contentPages < kFewestRepeats) return;

  Occurrences textPages;
  Occurrences picturePages;
  for (size_t p = 0; p < pages.size(); ++p) {
    const PageContent& page = pages[p];
    if (page.scanned) continue;
    for (const TextLine& line : page.lines) {
      // Page numbers go whether they repeat or not; they are not counted.
      if (InBand(line.top, line.bottom, page.height) && !IsPageNumberText(line.text)) {
        textPages[RepeatKey(line.text)].insert(p);
      }
    }
    for (const PagePicture& picture : page.pictures) {
      if (InBand(picture.top, picture.bottom, page.height)) {
        picturePages[PictureBandKey(picture.left, picture.right, picture.top, picture.bottom)].insert(p);
      }
    }
  }

  const size_t threshold = std::max<size_t>(
      kFewestRepeats,
      static_cast<size_t>(std::floor(kRepeatShare * static_cast<double>(contentPages) + 0.5)));
  for (size_t p = 0; p < pages.size(); ++p) {
    PageContent& page = pages[p];
    if (page.scanned) continue;
    const double height = page.height;
    // Page numbers and lines without letters or digits go on their own.
    const auto furniture = [height](const TextLine& line) {
      return InBand(line.top, line.bottom, height) &&
             (IsPageNumberText(line.text) || RepeatKey(line.text).empty());
    };
    // A repeated line that is all a page says is that page's content: a
    // document of one-line pages ("Figure 1", "Figure 2", ...) keeps it.
    const bool oneLine =
        std::count_if(page.lines.begin(), page.lines.end(),
                      [&](const TextLine& line) { return !furniture(line); }) == 1;
    std::erase_if(page.lines, [&](const TextLine& line) {
      const bool running =
          IsPageNumberText(line.text) ||
          (!oneLine && PagesWith(textPages, RepeatKey(line.text)) >= threshold);
      if (furniture(line) || (InBand(line.top, line.bottom, height) && running)) {
        if (taken != nullptr && InBand(line.top, line.bottom, height) && running) {
          (*taken)[p].push_back(line);
        }
        return true;
      }
      return false;
    });
    std::erase_if(page.pictures, [&](const PagePicture& picture) {
      return InBand(picture.top, picture.bottom, height) &&
             PagesWith(picturePages, PictureBandKey(picture.left, picture.right, picture.top,
                                                    picture.bottom)) >= threshold;
    });
  }
}

}  // namespace leaf
