// SPDX-License-Identifier: BSD-3-Clause
// Test entry: PDFium is started once for the whole test program, as the
// front ends do for their lifetime.
#include <gtest/gtest.h>

#include "core/pdf/pdf_library.h"

namespace {

class PdfiumEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { library_ = std::make_unique<leaf::PdfLibrary>(); }
  void TearDown() override { library_.reset(); }

 private:
  std::unique_ptr<leaf::PdfLibrary> library_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PdfiumEnvironment);
  return RUN_ALL_TESTS();
}
