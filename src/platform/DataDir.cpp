#include "platform/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat {
namespace {

constexpr const char* kAppFolder = "solitaire";

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

std::string DefaultDir() {
    // Relative values are to be ignored by the XDG rules.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + kAppFolder;
    const std::string home = HomeDir();
    if (home.empty()) return {};
    return home + "/.local/share/" + kAppFolder;
}

// Creates every missing folder along `path`, each with mode 0700; existing ones are left as they are.
bool MakeFolders(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        // The root always exists; some systems (the browser's file system) answer mkdir("/") otherwise.
        if (partial == partial.root_path()) continue;
        if (mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "cannot create " + partial.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool TakesFiles(const std::string& dir, std::string& error) {
    const std::string probe = dir + "/.write-probe-" + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = dir + " is not writable: " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

std::optional<std::string> ResolveDataDir(const std::string& flagValue, std::string& error) {
    std::string chosen = flagValue.empty() ? DefaultDir() : flagValue;
    if (chosen.empty()) {
        error = "no data folder: HOME is not set; pass --data-dir";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(chosen, ec).lexically_normal();
    if (ec) {
        error = "cannot resolve the data folder " + chosen + ": " + ec.message();
        return std::nullopt;
    }
    // "a/b/" normalises to "a/b/" + empty name; drop it so messages and joins stay clean.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    if (!MakeFolders(path, error)) return std::nullopt;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = path.string() + " is not a folder";
        return std::nullopt;
    }
    if (!TakesFiles(path.string(), error)) return std::nullopt;
    return path.string();
}

}  // namespace plat
