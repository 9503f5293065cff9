#include "ads/AdConfig.h"

#include <cstdlib>

namespace ads {

std::string StoreLink() {
    const char* v = std::getenv(kStoreLinkVariable);
    return v && *v ? v : kDefaultStoreLink;
}

}  // namespace ads
