/*
 * Checks a web address and passes it on to be opened. Open asks IsOpenable first, which cuts out
 * the authority for ValidAuthority; a refused address ends as a log line. An accepted one is
 * recorded for TakeOpened, given to a new tab in the browser build, or passed to an xdg-open child
 * that a detached thread waits for. On that last way true means only that the child started; its
 * later failure is just logged.
 */
#include "platform/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/WebLinks.h"
#endif

extern char** environ;

namespace plat {
namespace {

constexpr size_t kMaxUrlLength = 4096;

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Bytes from 0x80 up let host names written in UTF-8 through.
bool HostChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c >= 0x80;
}

// The authority part: optional "user@", a host name or a bracketed IPv6 address, optional ":port".
bool ValidAuthority(const std::string& authority) {
    const size_t at = authority.rfind('@');
    const std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    std::string host, port;
    if (!hostPort.empty() && hostPort[0] == '[') {
        const size_t close = hostPort.find(']');
        // A close at index 1 is "[]", an address with nothing in it.
        if (close == std::string::npos || close == 1) return false;
        for (size_t i = 1; i < close; ++i) {
            const unsigned char c = hostPort[i];
            if (!std::isxdigit(c) && c != ':' && c != '.') return false;
        }
        host = hostPort.substr(0, close + 1);
        const std::string rest = hostPort.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return false;
        if (!rest.empty()) port = rest.substr(1);
    } else {
        // Splits at the first colon: "a.org:80" gives port "80", while "a:b:c" leaves "b:c", which
        // the digit check below refuses.
        const size_t colon = hostPort.find(':');
        host = hostPort.substr(0, colon);
        if (colon != std::string::npos) port = hostPort.substr(colon + 1);
        for (unsigned char c : host)
            if (!HostChar(c)) return false;
    }
    // Five digits at most keep std::stoi from overflowing; "a.org:" has an empty port and passes.
    if (host.empty() || port.size() > 5) return false;
    for (unsigned char c : port)
        if (!std::isdigit(c)) return false;
    return port.empty() || std::stoi(port) <= 65535;
}

}  // namespace

bool LinkOpener::IsOpenable(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t start;
    if (StartsWithNoCase(url, "http://"))
        start = 7;
    else if (StartsWithNoCase(url, "https://"))
        start = 8;
    else
        return false;
    const size_t end = url.find_first_of("/?#", start);
    return ValidAuthority(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        // Cut and one-lined by the log; the address may be anything a remote sheet sent.
        Log::Warn("Refused to open the address '" + url.substr(0, 200) + "'");
        return false;
    }
    // Comes after the check, so a recording run refuses the same addresses as a real one.
    if (recording_) {
        Log::Info("Link opened (recorded): " + url);
        opened_.push_back(url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    return OpenInNewTab(url);
#endif
    std::string program = "xdg-open";
    std::string arg = url;
    // The address is one argument of its own, and its http prefix keeps it from being read as an
    // option.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The game blocks SIGINT and SIGTERM in its threads; the child must not inherit that.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    // posix_spawnp returns the error number itself, so the message below uses rc and not errno.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::Warn("Could not start xdg-open for " + url + ": " + std::strerror(rc));
        return false;
    }
    Log::Info("Opening " + url + " with xdg-open (pid " + std::to_string(pid) + ")");
    // Reap the child off the main thread; xdg-open may wait for the browser to start.
    std::thread([pid, url] {
        // Works on copies of pid and url, because Open may have returned long before the child
        // ends.
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warn("xdg-open failed for " + url + " (exit code " + std::to_string(WEXITSTATUS(status)) +
                      ")");
        else if (WIFSIGNALED(status))
            Log::Warn("xdg-open for " + url + " ended by signal " + std::to_string(WTERMSIG(status)));
    }).detach();
    return true;
}

std::vector<std::string> LinkOpener::TakeOpened() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
}

}  // namespace plat
