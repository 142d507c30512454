#include "core/layout/doc_stats.h"

namespace leaf {

// Early version: the statistics arrive with the text layer.
DocumentStats ComputeDocumentStats(const std::vector<PageContent>&) { return {}; }

int32_t HeadingLevel(double, size_t, size_t, const DocumentStats&) { return 0; }

}  // namespace leaf
