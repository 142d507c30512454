// SPDX-License-Identifier: BSD-3-Clause
// Large output buffers (the document body, the package) are written once
// from start to end. On Linux the kernel is asked to back them with huge
// pages: tens of megabytes then cost a few dozen page faults instead of
// thousands. Only a hint: contents and behaviour are the same without it.
#pragma once

#include <cstddef>

namespace leaf {

// Advises huge pages for the whole 2 MB blocks inside [data, data + size).
// Smaller buffers, other systems and a refused advice change nothing.
void AdviseLargeBuffer(const void* data, size_t size);

}  // namespace leaf
