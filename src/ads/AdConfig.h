#pragma once
// Deployment settings of the store and ad side. Each has its default here and can be overridden from the
// environment when the game is packaged for another store listing.
#include <string>

namespace ads {

inline constexpr const char* kDefaultStoreLink =
    "https://play.google.com/store/apps/details?id=com.example.solitaire";
// Overrides kDefaultStoreLink when set and not empty.
inline constexpr const char* kStoreLinkVariable = "SOLITAIRE_STORE_LINK";

std::string StoreLink();

}  // namespace ads
