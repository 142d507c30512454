// SPDX-License-Identifier: BSD-3-Clause
// An independent look at a finished package: every member whose name ends in
// ".xml" or ".rels" is read with libzip and parsed with libxml2. Shared by
// the tests and both fuzz targets; never linked into the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace leaf::test {

// Empty when the bytes are a ZIP archive whose XML members are all
// well-formed XML 1.0; otherwise what is wrong (member name and the parser's
// message).
std::string CheckPackageXml(const uint8_t* data, size_t size);

// The same for one XML text.
std::string CheckXml(const std::string& xml);

}  // namespace leaf::test
