#include <cctype>
#include <string>

#include "platform/net/HttpClient.h"

namespace plat {

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        size_t i = 0;
        for (; scheme[i]; ++i)
            if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
                return false;
        return url.size() > i;
    };
    return starts("http://") || starts("https://");
}

}  // namespace plat
