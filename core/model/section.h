// SPDX-License-Identifier: BSD-3-Clause
// The page geometry of a section of the Word document, in points.
#pragma once

namespace leaf {

struct SectionGeometry {
  double width = 612;
  double height = 792;
  double left = 18;
  double right = 18;
  double top = 18;
  double bottom = 18;
};

}  // namespace leaf
