#include "core/layout/blocks.h"

namespace leaf {

// Early version: pictures only, in their stored order; paragraph grouping
// arrives with the text layer.
std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats&, const Options&) {
  std::vector<BodyItem> items;
  for (const PageImage& image : page.images) {
    BodyItem item;
    item.isPicture = true;
    item.picture = &image;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace leaf
