/*
 * Runs one worker that takes batches from the analytics queue, posts them and turns each response
 * into a verdict. The worker removes what the verdict settles, then posts a copy of it to the main
 * thread, which alone touches the counters and logs. Two due times drive the loop, one for events
 * and one for crash reports; an empty one means nothing is scheduled. The mutex guards just the
 * two flags that other threads set to wake or end the worker.
 */
#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/JsonNesting.h"
#include "platform/services/CrashHandler.h"
#include "platform/services/RetryAfter.h"

namespace nm {
namespace {

Backoff::Settings backoffOf(const AnalyticsUploader::Settings& settings) {
    return {settings.initialBackoff, settings.maxBackoff, settings.maxRetryAfter};
}

// The batch's sequences a refusal names; nullopt when its body has no list.
std::optional<std::vector<std::int64_t>> rejectedSequences(
    const std::string& body, const std::vector<StoredAnalyticsEvent>& batch) {
    if (!JsonNesting::within(body)) return std::nullopt;
    // With exceptions off, a body that isn't JSON parses to a discarded value, which fails the
    // object test below and so counts as having no list.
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
    // The answer may name an id twice. Ids of sequences 7, 5, 7 become 5, 7, so the dropped count
    // taken from this size is right.
    std::sort(sequences.begin(), sequences.end());
    sequences.erase(std::unique(sequences.begin(), sequences.end()), sequences.end());
    // May be empty, which differs from nullopt: the list was there but named nothing in this
    // batch.
    return sequences;
}

}  // namespace

// The back-off reads settings_, not the moved-from parameter; this relies on settings_ being
// declared before backoff_. crashReports_ stays null without a directory or an endpoint, and run()
// then never schedules crash reports.
AnalyticsUploader::AnalyticsUploader(MainThreadQueue& mainThread, AnalyticsQueue& queue,
                                     Settings settings)
    : mainThread_(mainThread),
      queue_(queue),
      settings_(std::move(settings)),
      backoff_(backoffOf(settings_)) {
    if (settings_.crashDirectory.empty()) return;
    const std::string endpoint = CrashReportUploader::endpointFor(settings_.collectorUrl);
    if (endpoint.empty()) return;
    crashReports_ = std::make_unique<CrashReportUploader>(
        mainThread_,
        CrashReportUploader::Settings{endpoint, settings_.crashDirectory, queue_.installId(),
                                      settings_.limits, backoffOf(settings_)});
}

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
    // Makes a later start() do nothing, even if the worker never ran.
    started_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Comes after the flag is set and before the join: cancelling ends the request in flight,
    // which the join would otherwise wait out.
    client_.cancel();
    if (worker_.joinable()) worker_.join();
}

bool AnalyticsUploader::sleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // The predicate looks at stopping_ alone, so eventsRecorded() waking the worker doesn't
    // shorten the wait.
    wake_.wait_for(lock, duration, [this] { return stopping_; });
    return !stopping_;
}

void AnalyticsUploader::run() {
    Due events;
    Due crashes;
    if (crashReports_) crashes = Clock::now();
    // Turns a wait into a due time: nullopt leaves the work unscheduled, zero makes it due at
    // once.
    const auto after = [](std::optional<std::chrono::milliseconds> wait) -> Due {
        if (!wait) return std::nullopt;
        return Clock::now() + *wait;
    };
    while (waitForWork(events, crashes)) {
        // A pass sends at most one crash report and one batch, so a long backlog of either can't
        // starve the other.
        if (crashes && *crashes <= Clock::now()) {
            crashes = after(crashReports_->sendNext(client_));
        }
        if (events && *events <= Clock::now()) events = after(deliverBatch());
        if (client_.cancelled()) return;
    }
}

bool AnalyticsUploader::waitForWork(Due& events, const Due& crashes) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return false;
        if (recorded_) {
            // Cleared before the queue is read, so an event recorded during a delivery sets it
            // again and isn't missed. With a 2000 ms delay, events at 0 and 1500 ms both go at
            // 2000 ms, as the second leaves the due time alone.
            recorded_ = false;
            // While a batch waits out a back-off, new events wait with it.
            if (!events) events = Clock::now() + settings_.gatherDelay;
        }
        Due next = events;
        if (crashes && (!next || *crashes < *next)) next = crashes;
        if (next && *next <= Clock::now()) return true;
        if (next) {
            wake_.wait_until(lock, *next);
        } else {
            wake_.wait(lock);
        }
    }
}

std::optional<std::chrono::milliseconds> AnalyticsUploader::deliverBatch() {
    const std::vector<StoredAnalyticsEvent> batch = queue_.oldest(settings_.batchSize);
    if (batch.empty()) return std::nullopt;
    // An accepted batch offered again means the queue could not remove it.
    if (batch.front().sequence <= lastAccepted_ && !sleepFor(settings_.initialBackoff)) {
        return std::nullopt;
    }
    Verdict verdict = upload(batch, failures_);
    // A cancelled request proves nothing about the batch, so it stays queued.
    if (client_.cancelled()) return std::nullopt;
    // Must precede the post, which copies the verdict: removalError has to be in it by then.
    removeSettled(verdict);
    std::weak_ptr<int> alive = lifetime_;
    mainThread_.post([this, alive, verdict] {
        if (!alive.expired()) report(verdict);
    });
    failures_ = verdict.kind == Verdict::Kind::Failed ? verdict.failures : 0;
    lastAccepted_ = verdict.kind == Verdict::Kind::Accepted ? verdict.last : 0;
    if (failures_ > 0) return backoff_.next(failures_, verdict.retryAfter);
    // Zero asks for the next batch at once; the run ends when the queue comes back empty.
    return std::chrono::milliseconds(0);
}

void AnalyticsUploader::removeSettled(Verdict& verdict) {
    bool removed = true;
    if (verdict.kind == Verdict::Kind::Accepted) {
        removed = queue_.removeRange(verdict.first, verdict.last);
    } else if (verdict.kind == Verdict::Kind::Malformed) {
        removed = verdict.rejected ? queue_.remove(*verdict.rejected)
                                   : queue_.removeRange(verdict.first, verdict.last);
    }
    // Read here because lastError() belongs to the thread that made the removal.
    if (!removed) verdict.removalError = queue_.lastError();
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
        // An empty list falls through to Failed: as Malformed it would remove nothing and the same
        // batch would go out again without a back-off.
        if (!verdict.rejected || !verdict.rejected->empty()) {
            verdict.kind = Verdict::Kind::Malformed;
            return verdict;
        }
    }
    verdict.kind = Verdict::Kind::Failed;
    verdict.failures = failures + 1;
    verdict.reason = response.describe();
    verdict.retryAfter = RetryAfter::of(response, std::chrono::system_clock::now());
    return verdict;
}

void AnalyticsUploader::report(const Verdict& verdict) {
    // The events are still queued and will be offered again, so counting them now would count them
    // twice.
    if (verdict.removalError) {
        Debug::error("Analytics queue: " + *verdict.removalError);
        return;
    }
    switch (verdict.kind) {
        case Verdict::Kind::Accepted:
            delivered_ += verdict.count;
            if (verdict.failures > 0) {
                Debug::log("Analytics collector reachable again; delivery resumed");
            }
            return;
        case Verdict::Kind::Malformed: {
            // For a batch of 500, a list naming 3 adds 3, and no list adds 500.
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
            // Later failures in a row stay silent; the first acceptance after them logs the
            // recovery.
            if (verdict.failures == 1) {
                Debug::warning("Analytics upload failed (" + verdict.reason +
                               "); events stay queued and are sent again later");
            }
            if (verdict.retryAfter && backoff_.caps(*verdict.retryAfter)) {
                Debug::warning("Analytics collector " + backoff_.capNote(*verdict.retryAfter));
            }
            return;
    }
}

}  // namespace nm
