// SPDX-License-Identifier: BSD-3-Clause
// The indexed fragment search must find exactly the host the plain search
// (every earlier line, nearest first) finds, on any page.
#include "core/layout/text/fragment_hosts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

// Draws from a fixed-seed generator without the library's distributions,
// whose results differ between standard libraries.
class Draw {
 public:
  explicit Draw(uint32_t seed) : engine_(seed) {}
  double Unit() { return static_cast<double>(engine_() >> 5) / 134217728.0; }  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  size_t Below(size_t n) { return static_cast<size_t>(Unit() * static_cast<double>(n)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::mt19937 engine_;
};

double SomeSize(Draw& d) {
  static const double kSizes[] = {6, 8, 9, 9.5, 10, 10, 10, 11, 12, 14, 18, 24, 36, 72};
  if (d.Chance(0.05)) return d.Range(0.01, 1000);  // broken sizes
  if (d.Chance(0.02)) return 0;
  return kSizes[d.Below(sizeof kSizes / sizeof kSizes[0])];
}

// A page of raw lines: baselines from a few rows (many duplicates and near
// misses) or anywhere, some lines cut out of earlier ones so that merges
// happen, some sharing their left edge.
std::vector<FragmentGeometry> RandomPage(Draw& d, size_t n) {
  std::vector<FragmentGeometry> lines;
  std::vector<double> rows;
  const size_t rowCount = 1 + d.Below(40);
  for (size_t r = 0; r < rowCount; ++r) rows.push_back(d.Range(0, 800));
  for (size_t i = 0; i < n; ++i) {
    FragmentGeometry g;
    g.fontSize = SomeSize(d);
    if (!lines.empty() && d.Chance(0.3)) {
      // Inside, or nearly inside, an earlier line.
      const FragmentGeometry& host = lines[d.Below(lines.size())];
      g.baseline = host.baseline + d.Range(-0.4, 0.4) * std::max(host.fontSize, g.fontSize);
      g.x0 = d.Range(host.x0 - 0.6 * g.fontSize, host.x1);
      g.x1 = g.x0 + d.Range(0, host.x1 - g.x0 + 0.6 * g.fontSize);
    } else {
      g.baseline = d.Chance(0.6) ? rows[d.Below(rows.size())] + (d.Chance(0.3) ? d.Range(-4, 4) : 0)
                                 : d.Range(-50, 900);
      g.x0 = d.Chance(0.2) ? 72 : d.Range(0, 600);
      g.x1 = g.x0 + d.Range(0, 300);
    }
    lines.push_back(g);
  }
  return lines;
}

size_t Merges(const std::vector<int>& hosts) {
  size_t n = 0;
  for (int h : hosts) n += h >= 0;
  return n;
}

TEST(FragmentHostsTest, MatchesThePlainSearchOnRandomPages) {
  size_t merges = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    Draw d(seed);
    const std::vector<FragmentGeometry> page = RandomPage(d, 1 + d.Below(seed % 10 == 0 ? 1200 : 400));
    const std::vector<int> expected = FragmentHostsPlain(page);
    ASSERT_EQ(FragmentHosts(page), expected) << "seed " << seed;
    merges += Merges(expected);
  }
  EXPECT_GT(merges, 10000u);  // the pages do exercise the merge
}

TEST(FragmentHostsTest, MatchesThePlainSearchOnAdversarialPages) {
  struct Case {
    const char* name;
    std::vector<FragmentGeometry> lines;
  };
  std::vector<Case> cases;
  Draw d(99);
  {
    Case c{"one baseline, side by side and nested", {}};
    for (size_t i = 0; i < 3000; ++i) {
      const double x = d.Chance(0.5) ? 10.0 * static_cast<double>(i) : d.Range(0, 30000);
      c.lines.push_back({500, x, x + d.Range(0, 40), SomeSize(d)});
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"one baseline, growing lines from one left edge", {}};
    for (size_t i = 0; i < 3000; ++i) c.lines.push_back({500, 72, 80 + 6.0 * static_cast<double>(i), 10});
    cases.push_back(std::move(c));
  }
  {
    Case c{"distinct baselines close together", {}};
    for (size_t i = 0; i < 3000; ++i) {
      c.lines.push_back({100 + 0.013 * static_cast<double>((i * 7919) % 3000), d.Range(0, 500), 0, 10});
      c.lines.back().x1 = c.lines.back().x0 + d.Range(0, 60);
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"distinct baselines far apart, one huge line", {}};
    for (size_t i = 0; i < 3000; ++i) c.lines.push_back({5.0 * static_cast<double>(i), 72, 500, 10});
    c.lines[1500].fontSize = 100000;
    c.lines.push_back({7500.3, 100, 200, 10});
    cases.push_back(std::move(c));
  }
  {
    Case c{"small lines grow into larger classes", {}};
    for (size_t i = 0; i < 1500; ++i) {
      const double y = 20.0 * static_cast<double>(i % 300);
      c.lines.push_back({y, 72, 500, 4});
      c.lines.push_back({y + 1, 100, 120, d.Chance(0.5) ? 40.0 : 9.0});
    }
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    EXPECT_EQ(FragmentHosts(c.lines), FragmentHostsPlain(c.lines)) << c.name;
  }
}

TEST(FragmentHostsTest, MatchesThePlainSearchWithValuesOutOfRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<FragmentGeometry> specials = {
      {inf, 0, 10, 10}, {100, 0, 10, inf}, {inf, 0, 10, inf}, {nan, 0, 10, 10},
      {100, nan, 10, 10}, {100, 0, nan, 10}, {100, -inf, inf, 10}, {1e15, 0, 10, 10},
      {100, 0, 10, 1e15}, {-1e12, 0, 10, 10}, {100, 0, 10, -5}, {100, 0, 10, 1e-9}};
  Draw d(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<FragmentGeometry> page = RandomPage(d, 200);
    for (int k = 0; k < 12; ++k) page[d.Below(page.size())] = specials[d.Below(specials.size())];
    ASSERT_EQ(FragmentHosts(page), FragmentHostsPlain(page)) << "round " << round;
  }
}

// A page of 20,000 characters in 90 columns, each on its own baseline and
// none fitting another: every character stays a line of its own and reaches the document.
TEST(FragmentHostsTest, PageOfCharactersOnTheirOwnBaselines) {
  const int rows = 223;  // 3.6 points apart: more than 0.35 sizes at 10 points
  std::string content = "BT /F5 10 Tf\n";
  int count = 0;
  for (int k = 0; count < 20000; ++k) {
    const int column = k / rows;
    const int row = (k * 101) % rows;  // far from the row before: a new raw line each time
    const double x = 20 + 6.3 * column;
    const double y = 10 + 3.6 * row + 0.001 * column;
    char piece[80];
    std::snprintf(piece, sizeof piece, "1 0 0 1 %.3f %.3f Tm (%c) Tj\n", x, y, 'A' + k % 26);
    content += piece;
    ++count;
  }
  content += "ET\n";
  test::FixturePage page;
  page.width = 612;
  page.height = 830;
  page.content = content;
  test::TempDir dir;
  test::WriteFile(dir / "in.pdf", test::BuildPdf({page}));
  Options options;
  options.removeHeaders = false;
  const ConvertResult result = test::ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  ASSERT_TRUE(result.ok) << result.error;
  const std::string xml = test::ReadZipMember(dir / "out.docx", "word/document.xml");
  size_t letters = 0;
  for (size_t at = xml.find("<w:t "); at != std::string::npos; at = xml.find("<w:t ", at + 1)) {
    const size_t open = xml.find('>', at) + 1;
    for (size_t i = open; xml[i] != '<'; ++i) letters += xml[i] >= 'A' && xml[i] <= 'Z';
  }
  EXPECT_EQ(letters, 20000u);
}

}  // namespace
}  // namespace leaf
