#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <vector>

#include "platform/Debug.h"
#include "platform/services/AnalyticsQueue.h"

namespace nm {
namespace {

std::string describe(const HttpResponse& response) {
    if (!response.transferred()) {
        return response.error == HttpResponse::Error::Timeout ? "request timed out"
                                                              : response.errorText;
    }
    return "HTTP status " + std::to_string(response.status);
}

// The batch's sequences a refusal names; nullopt when its body has no list.
std::optional<std::vector<std::int64_t>> rejectedSequences(
    const std::string& body, const std::vector<StoredAnalyticsEvent>& batch) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("rejected") || !answer["rejected"].is_array()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> sequences;
    std::map<std::string, std::int64_t, std::less<>> byId;
    for (const StoredAnalyticsEvent& event : batch) byId.emplace(event.id, event.sequence);
    for (const nlohmann::json& id : answer["rejected"]) {
        if (!id.is_string()) continue;
        if (auto found = byId.find(id.get<std::string>()); found != byId.end()) {
            sequences.push_back(found->second);
        }
    }
    std::sort(sequences.begin(), sequences.end());
    sequences.erase(std::unique(sequences.begin(), sequences.end()), sequences.end());
    return sequences;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(MainThreadQueue& mainThread, Settings settings)
    : mainThread_(mainThread), settings_(std::move(settings)) {}

AnalyticsUploader::~AnalyticsUploader() {
    stop();
}

void AnalyticsUploader::start() {
    if (started()) return;
    worker_ = std::thread([this] { run(); });
}

void AnalyticsUploader::eventsRecorded() {
    {
        std::lock_guard lock(mutex_);
        recorded_ = true;
    }
    wake_.notify_one();
}

void AnalyticsUploader::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopping_ = true;
        stopped_ = true;
    }
    wake_.notify_all();
    client_.cancel();
    if (worker_.joinable()) worker_.join();
}

void AnalyticsUploader::post(bool warning, std::string line) {
    mainThread_.post([warning, line = std::move(line)] {
        if (warning) {
            Debug::warning(line);
        } else {
            Debug::log(line);
        }
    });
}

bool AnalyticsUploader::sleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration, [this] { return stopping_; });
    return !stopping_;
}

std::chrono::milliseconds AnalyticsUploader::backoff(int failures) {
    thread_local std::mt19937 random{std::random_device{}()};
    const int doublings = std::min(failures - 1, 20);
    const std::chrono::milliseconds full = std::min<std::chrono::milliseconds>(
        settings_.initialBackoff * (1LL << doublings), settings_.maxBackoff);
    // Half fixed, half random: clients that failed together do not retry together.
    std::uniform_int_distribution<long long> jitter(0, full.count() / 2);
    return std::chrono::milliseconds(full.count() - full.count() / 2 + jitter(random));
}

void AnalyticsUploader::run() {
    AnalyticsQueue queue({settings_.queuePath, std::numeric_limits<std::int64_t>::max(), true});
    if (!queue.isOpen()) {
        post(true, "Analytics upload is off: " + queue.openMessage());
        return;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return recorded_ || stopping_; });
            if (stopping_) return;
            recorded_ = false;
        }
        if (settings_.gatherDelay.count() > 0 && !sleepFor(settings_.gatherDelay)) return;
        // Sends until the queue is empty; new events wake the loop again.
        while (send(queue)) {
        }
        std::lock_guard lock(mutex_);
        if (stopping_) return;
    }
}

bool AnalyticsUploader::send(AnalyticsQueue& queue) {
    const std::vector<StoredAnalyticsEvent> batch = queue.oldest(settings_.batchSize);
    if (batch.empty()) return false;
    std::string body = "{\"events\":[";
    for (const StoredAnalyticsEvent& event : batch) {
        if (&event != &batch.front()) body += ',';
        body += event.toJson();
    }
    body += "]}";

    const HttpResponse response = client_.postJson(settings_.collectorUrl, body, settings_.limits);
    if (response.error == HttpResponse::Error::Cancelled) return false;
    const std::int64_t first = batch.front().sequence;
    const std::int64_t last = batch.back().sequence;
    const auto count = static_cast<std::int64_t>(batch.size());

    if (response.succeeded()) {
        if (!queue.removeRange(first, last)) {
            post(true, "Analytics queue: " + queue.lastError());
            return sleepFor(settings_.initialBackoff);
        }
        delivered_ += count;
        if (failures_ > 0) post(false, "Analytics collector reachable again; delivery resumed");
        failures_ = 0;
        return true;
    }

    const bool malformed =
        response.transferred() && (response.status == 400 || response.status == 422);
    const std::optional<std::vector<std::int64_t>> named =
        malformed ? rejectedSequences(response.body, batch) : std::nullopt;
    if (malformed && !(named && named->empty())) {
        const bool removed = named ? queue.remove(*named) : queue.removeRange(first, last);
        if (!removed) {
            post(true, "Analytics queue: " + queue.lastError());
            return sleepFor(settings_.initialBackoff);
        }
        const auto droppedNow = named ? static_cast<std::int64_t>(named->size()) : count;
        dropped_ += droppedNow;
        post(true, "Analytics collector rejected " + std::to_string(droppedNow) +
                       " malformed events; they were dropped (" + std::to_string(dropped_.load()) +
                       " in total)");
        failures_ = 0;
        return true;
    }

    ++failures_;
    if (failures_ == 1) {
        post(true, "Analytics upload failed (" + describe(response) +
                       "); events stay queued and are sent again later");
    }
    return sleepFor(backoff(failures_));
}

}  // namespace nm
