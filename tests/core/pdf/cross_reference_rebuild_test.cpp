// SPDX-License-Identifier: BSD-3-Clause
// The rebuilt cross-reference of damaged bytes: which objects and which
// catalogue it takes, and that hostile bytes give a bounded, sane answer.
#include "core/pdf/cross_reference_rebuild.h"

#include <gtest/gtest.h>

#include <string>

namespace leaf {
namespace {

struct Rebuilt {
  bool ok = false;
  RebuiltCrossReference table;
  std::string tail;  // as text, for its dictionary
};

Rebuilt Rebuild(const std::string& bytes) {
  Rebuilt r;
  r.ok = RebuildCrossReference(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), r.table);
  r.tail.assign(r.table.tail.begin(), r.table.tail.end());
  return r;
}

constexpr char kHeader[] = "%PDF-1.4\n";

TEST(RebuildCrossReference, TakesTheCatalogueTheFileNames) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* root;  // nullptr: no rebuild
    size_t objects;
  } cases[] = {
      {"the only catalogue", std::string(kHeader) + "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                         "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n",
       "/Root 1 0 R", 2},
      // A stream's bytes are no objects, whatever they look like.
      {"not the one inside a stream",
       std::string(kHeader) + "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
           "3 0 obj\n<< /Length 41 >>\nstream\n9 0 obj << /Type /Catalog /Pages 2 0 R >>\nendstream\nendobj\n",
       "/Root 1 0 R", 2},
      // The last trailer whose catalogue is there, with its generation.
      {"the last usable trailer's",
       std::string(kHeader) + "4 2 obj\n<< /Type /Catalog >>\nendobj\n5 0 obj\n<< /Type /Catalog >>\nendobj\n"
           "trailer << /Root 4 2 R /Info 6 0 R >>\ntrailer << /Root 8 0 R >>\n",
       "/Root 4 2 R /Length", 2},
      {"a later definition's place", std::string(kHeader) + "1 0 obj\n<< /Type /Catalog >>\nendobj\n"
                                       "1 0 obj\n<< /Type /Catalog /Version /1.7 >>\nendobj\n",
       "/Root 1 0 R", 1},
      {"no header", "1 0 obj\n<< /Type /Catalog >>\nendobj\n", nullptr, 0},
      {"no catalogue", std::string(kHeader) + "1 0 obj\n<< /Type /Pages >>\nendobj\n", nullptr, 0},
      {"an encrypted file's",
       std::string(kHeader) + "1 0 obj\n<< /Type /Catalog >>\nendobj\n"
           "2 0 obj\n<< /Filter /Standard /V 2 /R 3 /O <00> /U <00> /P -4 >>\nendobj\n",
       nullptr, 0},
  };
  for (const Case& c : cases) {
    const Rebuilt r = Rebuild(c.bytes);
    EXPECT_EQ(r.ok, c.root != nullptr) << c.name;
    if (!r.ok || !c.root) continue;
    EXPECT_NE(r.tail.find(c.root), std::string::npos) << c.name << "\n" << r.tail;
    EXPECT_EQ(r.table.objects, c.objects) << c.name;
    EXPECT_EQ(r.tail.find("/Info"), std::string::npos) << c.name;  // object 6 is not there
  }
}

// The table points at each object's first digit, counted from the header.
TEST(RebuildCrossReference, OffsetsCountFromTheHeader) {
  const std::string body = std::string(kHeader) + "1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const Rebuilt r = Rebuild("junk\r\n" + body);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.table.headerOffset, 6u);
  const size_t stream = r.tail.find("stream\n") + 7;
  // Object 1 at 9, then object 2 (the table itself) after the bytes and a line end.
  const std::string rows = r.tail.substr(stream, 14);
  EXPECT_EQ(rows, std::string("\x01\0\0\0\x09\0\0\x01\0\0\0", 11) +
                      std::string(1, static_cast<char>(body.size() + 1)) + std::string(2, '\0'));
  EXPECT_NE(r.tail.find("/Index [1 2]"), std::string::npos) << r.tail;
  EXPECT_NE(r.tail.find("startxref\n" + std::to_string(body.size() + 1) + "\n%%EOF"),
            std::string::npos);
}

// Hostile bytes: numbers beyond every limit, dictionaries and streams that
// never end, an object stream that claims more than it holds. The answer is
// bounded by what is there.
TEST(RebuildCrossReference, HostileBytesStayBounded) {
  const std::string catalogue = "1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const std::string cases[] = {
      std::string(kHeader) + catalogue + "99999999999 0 obj\n<< >>\nendobj\n8388608 0 obj\n1\nendobj\n",
      std::string(kHeader) + catalogue + "2 70000 obj\n1\nendobj\n",
      std::string(kHeader) + catalogue + "2 0 obj\n<< /Type /ObjStm /N 4000000000 /First 9 >>\nstream\n3 0 4 5",
      std::string(kHeader) + catalogue + "2 0 obj\n<< /Type /ObjStm /N 3 /First 999 /Length 5 >>\nstream\n3 0 4",
      std::string(kHeader) + catalogue + "2 0 obj\n<< /Type /ObjStm /N 2 /First 4 /Filter /FlateDecode "
                                         "/Length 99999 >>\nstream\nnot deflated at all",
      std::string(kHeader) + catalogue + "2 0 obj\n<< /Length 10 >>\nstream\n",
      std::string(kHeader) + catalogue + "2 0 obj\n<< /A << /B << /C",
      std::string(kHeader) + catalogue + "trailer << /Root 1 0",
  };
  for (const std::string& bytes : cases) {
    const Rebuilt r = Rebuild(bytes);
    EXPECT_TRUE(r.ok) << bytes;
    EXPECT_LE(r.table.objects, 2u) << bytes;
    EXPECT_NE(r.tail.find("/Root 1 0 R"), std::string::npos) << bytes;
  }
}

}  // namespace
}  // namespace leaf
