// SPDX-License-Identifier: BSD-3-Clause
// What stands between words in a line's text.
#pragma once

namespace leaf {

// A blank between words: a space, or the tab a wide gap became.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace leaf
