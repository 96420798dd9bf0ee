/*
 * Fills an engine's service slots for one run and empties them when the run ends. Remote
 * configuration comes from a URL, from a scripted service in a simulated run, or from nowhere.
 * Analytics go either to an in-memory recorder that feeds the trace or to a queue on disk with an
 * optional uploader. The slots hold plain pointers to objects owned here, and the destructor
 * writes to the engine, so the engine must outlive this object.
 */
#include "app/RunServices.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Trace.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/DurableAnalytics.h"
#include "platform/services/HttpRemoteConfigService.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/ScriptedRemoteConfigService.h"
#include "platform/services/StoragePaths.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

std::string_view kindName(AnalyticsEvent::Kind kind) {
    switch (kind) {
        case AnalyticsEvent::Kind::Progression:
            return "progression";
        case AnalyticsEvent::Kind::Design:
            return "design";
        case AnalyticsEvent::Kind::Named:
            return "named";
    }
    return "";
}

// Listener of the in-memory recorder: puts the kind and name beside the full JSON in the trace.
void traceEvent(const AnalyticsEvent& event) {
    Trace::emit("analytics",
                {{"type", kindName(event.kind)}, {"name", event.name}, {"event", event.toJson()}});
}

}  // namespace

RunServices::RunServices(Engine& engine, const Options& options) : engine_(engine) {
    // Before any scene runs: the ad start-up silences the console.
    if (!options.simulated) CrashReporter::defaultInstance().reportPreviousCrashes();
    openRemoteConfig(options);
    openAnalytics(options);
    engine_.services().crashReporter = &CrashReporter::defaultInstance();
    engine_.services().debugActions = options.debugActions;
}

RunServices::~RunServices() {
    // The slots are emptied first, so nothing can reach a service through the engine while the
    // uploader stops and the owned objects go away.
    engine_.services() = AppServices{};
    if (uploader_) uploader_->stop();
}

void RunServices::openRemoteConfig(const Options& options) {
    // A URL wins even in a simulated run, which then gets the HTTP service and no scripted one.
    if (!options.remoteConfigUrl.empty()) {
        remoteConfig_ = std::make_unique<HttpRemoteConfigService>(
            engine_.mainThread(), HttpRemoteConfigService::Settings{.url = options.remoteConfigUrl,
                                                                    .limits = HttpRequestLimits{},
                                                                    .awaited = options.simulated});
    } else if (options.simulated) {
        // Unreachable until the script's `config` commands give it a server, so the built-in
        // defaults stay.
        auto scripted = std::make_unique<ScriptedRemoteConfigService>(
            engine_.mainThread(), RemoteConfigManager::defaultTable());
        // Taken before the move, because the owning pointer knows only the base type; moving the
        // ownership leaves the address valid.
        scripted_ = scripted.get();
        remoteConfig_ = std::move(scripted);
    }
    // Without a URL the game has no service: every cycle ends at once and the defaults stay.
    engine_.services().remoteConfig = remoteConfig_.get();
}

void RunServices::openAnalytics(const Options& options) {
    // A simulated run that names a queue file skips this branch and takes the same durable path as
    // the game.
    if (options.simulated && !options.analyticsQueueFile) {
        recording_ = std::make_unique<RecordingAnalytics>();
        recording_->setListener(traceEvent);
        engine_.services().progression = recording_.get();
        engine_.services().analytics = recording_.get();
        return;
    }
    queue_ = std::make_unique<AnalyticsQueue>(AnalyticsQueue::Settings{
        .path = options.analyticsQueueFile ? options.analyticsQueueFile->string()
                                           : StoragePaths::analyticsQueueFile(),
        .capacity = 100000,
        .createIfMissing = true});
    if (!queue_->isOpen()) {
        // Without its file the game still runs, reporting nothing.
        Debug::warning("Analytics are off for this run: " + queue_->openMessage());
        // Both analytics slots stay unfilled and no uploader is made.
        return;
    }
    // Without a collector address the uploader stays null, and events are only kept in the queue.
    if (!options.analyticsUrl.empty()) {
        AnalyticsUploader::Settings settings;
        settings.collectorUrl = options.analyticsUrl;
        settings.crashDirectory = CrashReporter::defaultInstance().directory();
        uploader_ = std::make_unique<AnalyticsUploader>(engine_.mainThread(), *queue_, settings);
    }
    // Built last, since it takes both the open queue and the uploader, if there is one.
    durable_ = std::make_unique<DurableAnalytics>(*queue_, uploader_.get());
    engine_.services().progression = durable_.get();
    engine_.services().analytics = durable_.get();
}

}  // namespace nm
