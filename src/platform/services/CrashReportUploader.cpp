/*
 * Delivers stored crash reports to a collector, one per call of sendNext(): it picks the oldest
 * waiting file, builds a JSON body from it, posts it and deletes the file on success. The returned
 * time tells the caller when to call again, and no value means that nothing is waiting or the
 * client was cancelled. The failure count carries over between calls and drives the back-off,
 * while sent_ holds file names that must not be picked again. Log lines are handed to the main
 * thread's queue.
 */
#include "platform/services/CrashReportUploader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/services/CrashReportSymbolizer.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/RawCrashReport.h"
#include "platform/services/RetryAfter.h"

namespace nm {
namespace {

namespace fs = std::filesystem;

// A report that still ends in plain ".crash" does not match and is left alone.
constexpr std::string_view kSeenSuffix = ".crash.seen";
// Reports are small; a huge file is not ours and is not read whole.
constexpr std::uintmax_t kMaxReportBytes = 4 * 1024 * 1024;

// A number field as a JSON number, when it is one.
void addNumber(nlohmann::json& body, const char* key, const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" parses as 12 but stops before the end, so the field
    // is left out.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        body[key] = value;
    }
}

void addText(nlohmann::json& body, const char* key, const std::string& text) {
    if (!text.empty()) body[key] = text;
}

// Empty text fields and unparsable numbers are left out of the body, while "reason", "frames" and
// "log" are present even when empty.
void addFields(nlohmann::json& body, const RawCrashReport& report) {
    body["reason"] = report.reason;
    if (report.reason == "signal") {
        // "11 SIGSEGV" becomes signalNumber 11 and signal "SIGSEGV"; without a space just the
        // number is tried.
        const auto space = report.signal.find(' ');
        addNumber(body, "signalNumber", report.signal.substr(0, space));
        if (space != std::string::npos) body["signal"] = report.signal.substr(space + 1);
    }
    addText(body, "exception", report.exception);
    addText(body, "faultAddress", report.fault);
    addNumber(body, "time", report.time);
    addNumber(body, "pid", report.pid);
    addText(body, "build", report.build);
    addText(body, "executable", report.executable);
    if (report.pc) body["pc"] = RawCrashReport::hex(*report.pc);
    nlohmann::json frames = nlohmann::json::array();
    for (const std::uintptr_t frame : report.frames) frames.push_back(RawCrashReport::hex(frame));
    body["frames"] = std::move(frames);
    body["log"] = report.log;
}

std::optional<std::string> readReport(const fs::path& path) {
    std::error_code error;
    // The size is checked before anything is read. A file that has vanished sets error and gives
    // no value, whereas an empty file gives an empty string.
    if (fs::file_size(path, error) > kMaxReportBytes || error) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream raw;
    raw << in.rdbuf();
    return raw.str();
}

}  // namespace

CrashReportUploader::CrashReportUploader(MainThreadQueue& mainThread, Settings settings)
    : mainThread_(mainThread), settings_(std::move(settings)), backoff_(settings_.backoff) {}

// Replaces the last segment of the collector's path with "crashes": "/v1/events" becomes
// "/v1/crashes", and "/" becomes "/crashes". The result is empty when curl is unavailable or the
// URL cannot be parsed.
std::string CrashReportUploader::endpointFor(const std::string& collectorUrl) {
    std::string problem;
    const CurlLibrary* curl = CurlLibrary::shared(problem);
    if (!curl) return {};
    CURLU* url = curl->urlNew();
    char* path = nullptr;
    char* result = nullptr;
    std::string endpoint;
    if (url && curl->urlSet(url, CURLUPART_URL, collectorUrl.c_str(), 0) == CURLUE_OK &&
        curl->urlGet(url, CURLUPART_PATH, &path, 0) == CURLUE_OK) {
        std::string crashes(path);
        crashes.resize(crashes.rfind('/') + 1);
        crashes += "crashes";
        if (curl->urlSet(url, CURLUPART_PATH, crashes.c_str(), 0) == CURLUE_OK &&
            curl->urlGet(url, CURLUPART_URL, &result, 0) == CURLUE_OK) {
            endpoint = result;
        }
    }
    // The strings from urlGet() belong to the caller, so both are released here, after the
    // endpoint has been copied.
    curl->freeMemory(path);
    curl->freeMemory(result);
    curl->urlCleanup(url);
    return endpoint;
}

// A report that cannot be parsed still gives a body with its id, the installation and the summary
// "unreadable report", so it can be delivered and removed like the others.
std::string CrashReportUploader::body(std::string_view name, std::string_view raw,
                                      std::string_view installation) {
    nlohmann::json body;
    body["id"] = name;
    body["installation"] = installation;
    const std::optional<RawCrashReport> report = RawCrashReport::parse(raw);
    const CrashReportSymbolizer::Result symbolized = CrashReportSymbolizer::symbolize(raw);
    if (report) addFields(body, *report);
    body["summary"] = symbolized.ok ? symbolized.summary : "unreadable report";
    if (symbolized.ok) body["text"] = symbolized.text;
    // Outside text (exception messages, log lines) may hold bytes that are not UTF-8.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An error while listing ends the loop, and the names found so far are still considered. An empty
// result means that nothing is waiting.
std::string CrashReportUploader::oldestWaiting() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(settings_.directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(kSeenSuffix) && !sent_.contains(name) && it->is_regular_file(error)) {
            names.push_back(name);
        }
    }
    if (names.empty()) return {};
    // Names start with "crash-" and the time in seconds, so with equally long times the smallest
    // name is the oldest: crash-100-9 comes before crash-160-4.
    return *std::min_element(names.begin(), names.end());
}

// Zero means that this file is dealt with and the next can follow at once; a longer time is the
// wait after a failed upload.
std::optional<std::chrono::milliseconds> CrashReportUploader::sendNext(HttpClient& client) {
    const std::string file = oldestWaiting();
    if (file.empty()) return std::nullopt;
    const fs::path path = fs::path(settings_.directory) / file;
    const std::string name = file.substr(0, file.size() - kSeenSuffix.size());
    const std::optional<std::string> raw = readReport(path);
    if (!raw) {
        // Gone meanwhile, or not ours: nothing to send.
        sent_.insert(file);
        return std::chrono::milliseconds(0);
    }
    const HttpResponse response = client.postJson(
        settings_.endpointUrl, body(name, *raw, settings_.installation), settings_.limits);
    // Checked before the response, so that a cancelled request does not count as a failure; the
    // file stays for a later call.
    if (client.cancelled()) return std::nullopt;
    if (response.succeeded()) {
        if (failures_ > 0) log(LogLevel::Info, "Crash report collector reachable again");
        failures_ = 0;
        std::error_code error;
        // remove() also returns false when the file is already gone. The name is remembered in
        // either case, so a file that stays on disk is not picked again by this object.
        if (!fs::remove(path, error)) {
            sent_.insert(file);
            log(LogLevel::Error, "Crash report " + name + " was delivered but cannot be deleted");
        }
        log(LogLevel::Info, "Crash report " + name + " delivered");
        return std::chrono::milliseconds(0);
    }
    ++failures_;
    // Just the first failure in a row is logged, and the next success reports the recovery, so a
    // long outage does not fill the log.
    if (failures_ == 1) {
        log(LogLevel::Warning, "Crash report upload failed (" + response.describe() +
                                   "); reports stay on disk and are sent again later");
    }
    const auto asked = RetryAfter::of(response, std::chrono::system_clock::now());
    if (asked && backoff_.caps(*asked)) {
        log(LogLevel::Warning, "Crash report collector " + backoff_.capNote(*asked));
    }
    // With the default settings and no wait asked for, failures 1, 2 and 3 wait at most 1, 2 and 4
    // seconds. A server asking for 86400 s gets 3600 s.
    return backoff_.next(failures_, asked);
}

// The lambda owns its copy of the line, because it may run after this call has returned.
void CrashReportUploader::log(LogLevel level, std::string line) {
    mainThread_.post([level, line = std::move(line)] { Debug::write(level, line); });
}

}  // namespace nm
