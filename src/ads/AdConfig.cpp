/*
 * Builds the deployment settings in force by layering sources over built-in defaults: the
 * environment's store link first, then a JSON file, then the command line's overrides.
 * ApplyDeployment runs these layers in order on a local copy and stores it through
 * CurrentDeployment only when every step has passed, so a refused start leaves the earlier
 * settings in place. Readers get the one process-wide object by reference.
 */
#include "ads/AdConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/LinkOpener.h"

namespace ads {
namespace {
// Exactly eight characters, with digits and either letter case accepted: "5E7a1c3d" passes, while
// a seven-character key or one with a "0x" prefix does not.
bool IsHexKey(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}
}  // namespace

Deployment DefaultDeployment() {
    Deployment d;
    // An unset variable and an empty one are treated alike: both keep the built-in link.
    if (const char* v = std::getenv(kStoreLinkVariable); v && *v) d.applink = v;
    return d;
}

bool LoadDeployment(const std::string& path, Deployment& out, std::string& error) {
    const std::string where = "--deployment " + path + ": ";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = where + "cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The limit is inclusive: 65536 bytes pass and 65537 are refused, before any parsing is tried.
    if (text.str().size() > 64 * 1024) {
        error = where + "larger than 64 KiB";
        return false;
    }
    // The false turns parser exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = where + "not a JSON object";
        return false;
    }
    // Work on a copy: a fault in a later key must not leave the caller's settings half replaced.
    Deployment d = out;
    for (auto& item : j.items()) {
        // Named, not bound: clang 14 (the browser build's compiler) cannot capture structured bindings.
        const std::string& key = item.key();
        auto& value = item.value();
        // Both helpers return an empty string for success and the whole fault line otherwise. An
        // empty link is accepted, which lets a file clear a built-in address.
        auto text = [&](std::string& field, bool link) {
            if (!value.is_string()) return where + "\"" + key + "\" must be a text";
            field = value.get<std::string>();
            if (link && !field.empty() && !plat::LinkOpener::IsOpenable(field))
                return where + "\"" + key + "\" must be an http or https address";
            return std::string();
        };
        auto millis = [&](long& field) {
            // The type test comes first, so the number is read only from an integer: 5000 passes,
            // while 2.5, "5000" and 0 are refused.
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 600000)
                return where + "\"" + key + "\" must be a whole number of milliseconds from 1 to 600000";
            field = static_cast<long>(value.get<long long>());
            return std::string();
        };
        std::string fault;
        if (key == "remoteSettingsUrl")
            fault = text(d.remoteSettingsUrl, true);
        else if (key == "appKey") {
            fault = text(d.appKey, false);
            // The key is already stored in d here, but a fault returns before d is copied out.
            if (fault.empty() && !IsHexKey(d.appKey))
                fault = where + "\"appKey\" must be 8 hexadecimal characters";
        } else if (key == "applink")
            fault = text(d.applink, true);
        else if (key == "makerPage")
            fault = text(d.makerPage, true);
        else if (key == "privacyUrl")
            fault = text(d.privacyUrl, true);
        else if (key == "adsFailLoads") {
            if (!value.is_boolean())
                fault = where + "\"adsFailLoads\" must be true or false";
            else
                d.adsFailLoads = value.get<bool>();
        } else if (key == "connectTimeoutMs")
            fault = millis(d.connectTimeoutMs);
        else if (key == "totalTimeoutMs")
            fault = millis(d.totalTimeoutMs);
        else
            fault = where + "unknown key \"" + key + "\"";
        // The first fault ends the loading, so the caller sees one line even if several keys are
        // bad.
        if (!fault.empty()) {
            error = fault;
            return false;
        }
    }
    out = d;
    return true;
}

bool ApplyDeployment(const std::string& file, const std::string& remoteSettingsUrl, bool adsFailLoads,
                     std::string& error) {
    Deployment d = DefaultDeployment();
    if (!file.empty() && !LoadDeployment(file, d, error)) return false;
    if (!remoteSettingsUrl.empty()) {
        if (!plat::LinkOpener::IsOpenable(remoteSettingsUrl)) {
            error = "--remote-settings needs an http or https address";
            return false;
        }
        d.remoteSettingsUrl = remoteSettingsUrl;
    }
    // The flag can only switch failing on: when it is false, a true from the file stands.
    if (adsFailLoads) d.adsFailLoads = true;
    CurrentDeployment() = d;
    return true;
}

Deployment& CurrentDeployment() {
    // The environment is read when this is first called; ApplyDeployment later assigns over the
    // same object, so references handed out earlier see the new values.
    static Deployment d = DefaultDeployment();
    return d;
}

std::string StoreLink() {
    return CurrentDeployment().applink;
}

}  // namespace ads
