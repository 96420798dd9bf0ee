/*
 * Opens web links and reads the machine's memory size. A link first passes isOpenableUrl and then
 * goes to the opener, which is spawnBrowser until setLinkOpener replaces it, so a replacement only
 * sees addresses that passed.
 */
#include "platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Engine.h"

extern char** environ;

namespace nm {
namespace {

bool spawnBrowser(const std::string& url) {
    // The address is one argument of its own, so characters such as & or ; in it keep no special
    // meaning.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // xdg-open returns as soon as the browser is asked; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit by signal counts as failure, as does a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Device::Device() : opener_(spawnBrowser) {}

bool Device::isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (char ch : url) {
        // Without the cast, bytes from 0x80 up could be negative and fail the test below as
        // control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Device::openURL(std::string_view url) {
    if (!isOpenableUrl(url)) {
        Debug::warning("Link refused: " + std::string(url));
        return false;
    }
    // An empty opener gives false instead of a call that would throw.
    return opener_ && opener_(std::string(url));
}

DeviceFacts& Device::current() {
    return Engine::current().device().facts();
}

int readSystemMemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (meminfo >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        // Skips the unit after the number, so the next read starts at a key.
        meminfo.ignore(256, '\n');
    }
    return DeviceFacts{}.systemMemoryMB;
}

}  // namespace nm
