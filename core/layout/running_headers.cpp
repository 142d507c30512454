#include "core/layout/running_headers.h"

namespace leaf {

// Early version: header removal arrives with the text layer.
void RemoveRunningHeaders(std::vector<PageContent>&) {}

}  // namespace leaf
