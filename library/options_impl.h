// SPDX-License-Identifier: BSD-3-Clause
// What leafpress::Options holds: the core's own options.
#pragma once

#include <leafpress/leafpress.h>

#include "core/model/conversion_options.h"

namespace leafpress {

struct Options::Impl {
  leaf::Options options;
};

}  // namespace leafpress
