#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/Debug.h"
#include "platform/JsonNesting.h"
#include "platform/services/CrashHandler.h"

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
    if (!JsonNesting::within(body)) return std::nullopt;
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

AnalyticsUploader::AnalyticsUploader(MainThreadQueue& mainThread, AnalyticsQueue& queue,
                                     Settings settings)
    : mainThread_(mainThread), queue_(queue), settings_(std::move(settings)) {}

AnalyticsUploader::~AnalyticsUploader() {
    stop();
}

void AnalyticsUploader::start() {
    if (started_) return;
    started_ = true;
    worker_ = std::thread([this] {
        CrashHandler::prepareThread();
        run();
    });
}

void AnalyticsUploader::eventsRecorded() {
    {
        std::lock_guard lock(mutex_);
        recorded_ = true;
    }
    wake_.notify_one();
}

void AnalyticsUploader::stop() {
    started_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    client_.cancel();
    if (worker_.joinable()) worker_.join();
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
    int failures = 0;
    std::int64_t lastAccepted = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return recorded_ || stopping_; });
            if (stopping_) return;
            recorded_ = false;
        }
        if (settings_.gatherDelay.count() > 0 && !sleepFor(settings_.gatherDelay)) return;
        // Batch after batch until the queue is empty; new events wake the loop again.
        for (;;) {
            std::optional<std::vector<StoredAnalyticsEvent>> batch = nextBatch();
            if (!batch) return;
            if (batch->empty()) break;
            // An accepted batch offered again means the main thread could not remove it.
            if (batch->front().sequence <= lastAccepted && !sleepFor(settings_.initialBackoff)) {
                return;
            }
            const Verdict verdict = upload(*batch, failures);
            if (client_.cancelled()) return;
            std::weak_ptr<int> alive = lifetime_;
            mainThread_.post([this, alive, verdict] {
                if (!alive.expired()) apply(verdict);
            });
            failures = verdict.kind == Verdict::Kind::Failed ? verdict.failures : 0;
            lastAccepted = verdict.kind == Verdict::Kind::Accepted ? verdict.last : 0;
            if (failures > 0 && !sleepFor(backoff(failures))) return;
        }
    }
}

std::optional<std::vector<StoredAnalyticsEvent>> AnalyticsUploader::nextBatch() {
    {
        std::lock_guard lock(mutex_);
        batch_.reset();
    }
    std::weak_ptr<int> alive = lifetime_;
    // Runs after the verdict posted before it, so an accepted batch is gone when this reads.
    mainThread_.post([this, alive] {
        if (alive.expired()) return;
        std::vector<StoredAnalyticsEvent> batch = queue_.oldest(settings_.batchSize);
        {
            std::lock_guard lock(mutex_);
            batch_ = std::move(batch);
        }
        wake_.notify_all();
    });
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return batch_.has_value() || stopping_; });
    if (stopping_) return std::nullopt;
    return std::move(batch_);
}

AnalyticsUploader::Verdict AnalyticsUploader::upload(const std::vector<StoredAnalyticsEvent>& batch,
                                                     int failures) {
    std::string body = "{\"events\":[";
    for (const StoredAnalyticsEvent& event : batch) {
        if (&event != &batch.front()) body += ',';
        body += event.toJson();
    }
    body += "]}";
    const HttpResponse response = client_.postJson(settings_.collectorUrl, body, settings_.limits);

    Verdict verdict;
    verdict.first = batch.front().sequence;
    verdict.last = batch.back().sequence;
    verdict.count = static_cast<std::int64_t>(batch.size());
    verdict.failures = failures;
    if (response.succeeded()) {
        verdict.kind = Verdict::Kind::Accepted;
        return verdict;
    }
    if (response.transferred() && (response.status == 400 || response.status == 422)) {
        verdict.rejected = rejectedSequences(response.body, batch);
        if (!verdict.rejected || !verdict.rejected->empty()) {
            verdict.kind = Verdict::Kind::Malformed;
            return verdict;
        }
    }
    verdict.kind = Verdict::Kind::Failed;
    verdict.failures = failures + 1;
    verdict.reason = describe(response);
    return verdict;
}

void AnalyticsUploader::apply(const Verdict& verdict) {
    switch (verdict.kind) {
        case Verdict::Kind::Accepted:
            if (!queue_.removeRange(verdict.first, verdict.last)) {
                Debug::error("Analytics queue: " + queue_.lastError());
                return;
            }
            delivered_ += verdict.count;
            if (verdict.failures > 0) {
                Debug::log("Analytics collector reachable again; delivery resumed");
            }
            return;
        case Verdict::Kind::Malformed: {
            const bool removed = verdict.rejected ? queue_.remove(*verdict.rejected)
                                                  : queue_.removeRange(verdict.first, verdict.last);
            if (!removed) {
                Debug::error("Analytics queue: " + queue_.lastError());
                return;
            }
            const std::int64_t count = verdict.rejected
                                           ? static_cast<std::int64_t>(verdict.rejected->size())
                                           : verdict.count;
            dropped_ += count;
            Debug::warning("Analytics collector rejected " + std::to_string(count) +
                           " malformed events; they were dropped (" + std::to_string(dropped_) +
                           " in total)");
            return;
        }
        case Verdict::Kind::Failed:
            if (verdict.failures == 1) {
                Debug::warning("Analytics upload failed (" + verdict.reason +
                               "); events stay queued and are sent again later");
            }
            return;
    }
}

}  // namespace nm
