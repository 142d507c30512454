// Leafpress: the desktop program that converts a list of PDFs into Word
// documents.
#include "gui/leafpress_app.h"

int main(int argc, char** argv) {
  leafpress::CLeafpressApp app(argc, argv);
  app.InitInstance();
  return app.ExitInstance();
}
