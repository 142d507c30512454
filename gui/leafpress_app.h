// SPDX-License-Identifier: BSD-3-Clause
// The application object: starts PDFium for the life of the main dialog,
// hands the command-line paths to it and runs it.
#pragma once

#include <QApplication>
#include <memory>

namespace leaf {
class PdfLibrary;
}

namespace leafpress {

class CLeafpressApp {
 public:
  CLeafpressApp(int& argc, char** argv);
  ~CLeafpressApp();
  CLeafpressApp(const CLeafpressApp&) = delete;
  CLeafpressApp& operator=(const CLeafpressApp&) = delete;

  // Runs the main dialog until it closes. Returns false: the program ends
  // when it returns.
  bool InitInstance();
  // Shuts PDFium down; returns the program's exit code.
  int ExitInstance();

 private:
  QApplication application_;
  std::unique_ptr<leaf::PdfLibrary> library_;
  int exitCode_ = 0;
};

}  // namespace leafpress
