// SPDX-License-Identifier: BSD-3-Clause
// One long document read by several processes: the page worker's side
// (`leafconv --page-worker [options] -- INPUT`) and what it says with its
// parent. On its standard input come the password (its length, four bytes,
// then the bytes; a length of 0 for none), then requests of runs of pages
// (first page and page count, four bytes each); the parent closes it when
// there is nothing more to read. On its standard output go the runs' bytes
// (page_record_format.h), each after its length in four bytes. Numbers are
// little-endian. A worker that cannot read a run ends without sending it.
#pragma once

#include <cstdint>
#include <string>

#include "cli/arguments.h"

namespace leaf::cli {

// The option that marks a page worker's command line (not in the usage
// text: a conversion starts its page workers with it).
inline constexpr char kPageWorkerOption[] = "--page-worker";

// The longest run a worker may be sent: more would hold more pages in the
// worker than the parent's handing out in small runs means to.
inline constexpr uint32_t kMostRunBytes = uint32_t{1} << 31;

// Reads runs of parsed.input as its parent asks; returns the exit code.
int RunPageWorker(const Arguments& parsed);

// The four bytes of a number, and back.
std::string LittleEndian32(uint32_t value);
uint32_t FromLittleEndian32(const unsigned char* bytes);

}  // namespace leaf::cli
