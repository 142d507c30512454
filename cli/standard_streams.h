// SPDX-License-Identifier: BSD-3-Clause
// leafconv's use of standard input and output as the PDF or the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/conversion_error.h"

namespace leaf::cli {

// True when the descriptor is a terminal (a PDF is neither read from one nor
// written to one).
bool IsTerminal(int fd);

// Writes all the bytes to the descriptor, again after interruptions; false
// when it refuses them (a full disk, a closed pipe).
bool WriteAll(int fd, std::string_view bytes);

// Writes the whole package to standard output; false with the error when the
// output refuses it (a full disk, a closed pipe).
bool WriteToStandardOutput(const std::vector<uint8_t>& bytes, ConversionError& error);

// The text with control characters replaced by '?', for showing a file name
// on a terminal without letting it send escape sequences.
std::string Printable(const std::string& text);

}  // namespace leaf::cli
