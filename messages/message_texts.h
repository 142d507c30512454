// SPDX-License-Identifier: BSD-3-Clause
// The English words of every error and warning code the core reports, the
// one place both programs take them from. The desktop program hands each
// text to its translations (context kMessageContext) before the numbers go
// in; the command line takes them as they are.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/model/conversion_error.h"
#include "core/model/warning.h"

namespace leaf {

// lupdate reads the texts of message_texts.cpp in this context.
inline constexpr char kMessageContext[] = "leaf::Messages";

// Gives the text to show for an English one; may be empty (English).
using Translator = std::function<std::string(const char* english)>;

// The error's text with its numbers in place; empty for kNone.
std::string ErrorText(const ConversionError& error, const Translator& translate = {});

// The warning's text with its numbers in place, for `pages` pages of the same
// kind told at once (a count then is their sum): the singular or plural form
// follows the count for kinds that count things, else the pages.
std::string WarningText(const Warning& warning, int pages = 1, const Translator& translate = {});

// For test messages and logs: the error's English text.
std::ostream& operator<<(std::ostream& out, const ConversionError& error);

}  // namespace leaf
