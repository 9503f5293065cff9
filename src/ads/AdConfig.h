#pragma once
// Deployment settings: where the remote settings live, the ad network's application key, the store
// links and the privacy address. Built-in defaults, replaced field by field by a JSON deployment file
// (--deployment FILE) and by the command line. The store link can also come from the environment.
#include <string>

namespace ads {

inline constexpr const char* kDefaultStoreLink =
    "https://play.google.com/store/apps/details?id=com.example.solitaire";
// Overrides the store link when set and not empty (a deployment file's value wins over it).
inline constexpr const char* kStoreLinkVariable = "SOLITAIRE_STORE_LINK";

struct Deployment {
    // A published sheet exported as text; empty means there is no remote settings text to fetch.
    std::string remoteSettingsUrl;
    std::string appKey = "5e7a1c3d";  // 8 hexadecimal characters
    std::string applink = kDefaultStoreLink;
    std::string makerPage = "https://play.google.com/store/apps/dev?id=5700313618786177705";
    std::string privacyUrl = "https://example.com/solitaire/privacy";
    // Every ad load fails (to see the game without ads, or test that path).
    bool adsFailLoads = false;
    // Network limits; tests shorten the timeouts.
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
};

// The built-in defaults with the environment's store link.
Deployment DefaultDeployment();
// Reads a deployment file over `out` (keys it lacks keep their values). False with one line naming the
// file and the fault when it cannot be read, is not a JSON object, has an unknown key or a bad value.
bool LoadDeployment(const std::string& path, Deployment& out, std::string& error);

// The deployment of the command line: the file (when given) over the defaults, then the single
// overrides (an empty `remoteSettingsUrl` keeps the file's). Sets it in force; false with one line.
bool ApplyDeployment(const std::string& file, const std::string& remoteSettingsUrl, bool adsFailLoads,
                     std::string& error);

// The deployment in force; set once at start (tests set their own).
Deployment& CurrentDeployment();

// The store link of this app in force.
std::string StoreLink();

}  // namespace ads
