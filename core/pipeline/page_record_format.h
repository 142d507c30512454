// SPDX-License-Identifier: BSD-3-Clause
// The bytes a page worker sends its parent for a run of pages (page_record.h):
// compact, versioned, and read back exactly (numbers bit for bit), so that
// a document made from runs read elsewhere is the one a single process makes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/pipeline/page_record.h"

namespace leaf {

// The form's version, the first thing after its mark: a reader refuses any
// other, so that parent and worker of different builds never misread each
// other. Raise it with every change to the form.
inline constexpr uint16_t kPageRecordVersion = 3;

// Appends the run to `bytes`.
void EncodePageRun(const PageRun& run, std::vector<uint8_t>& bytes);

// Reads a run from exactly `bytes`. False (and `run` in no defined state)
// for bytes of another version, cut short, with bytes left over, or holding
// a value no run can have.
bool DecodePageRun(std::span<const uint8_t> bytes, PageRun& run);

}  // namespace leaf
