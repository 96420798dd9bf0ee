/*
 * Fills the manager's string fields with built-in defaults, then replaces them with the remote
 * service's values. One table ties each key to its field and default, and resetting, lookup and
 * applying all walk it. A cycle runs from CheckRemoteConfigValues through FetchComplete to
 * ActivationComplete, and FinishFetch closes it whether it succeeded or failed. Callers that ask
 * during a cycle share its task. A failed fetch or activation leaves the fields as they were.
 */
#include "telemetry/RemoteConfigManager.h"

#include <array>
#include <chrono>
#include <exception>
#include <string_view>

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "telemetry/AdUnitDefaults.h"

namespace nm {
namespace {

// The member pointer names a field without an object, so one constant table serves any instance. A
// new key needs a field, a row and a higher kKeyCount: a surplus row does not compile, while a
// missing one leaves an empty entry with a null member pointer.
struct ConfigKey {
    std::string_view key;
    std::string RemoteConfigManager::*field;
    std::string_view fallback;
};

using M = RemoteConfigManager;
using A = AdUnitDefaults;

// The configuration keys in their table order, each with its field and built-in default.
const std::array<ConfigKey, RemoteConfigManager::kKeyCount> kKeys = {{
    {"adDelay", &M::adDelay, "60"},
    {"adDelay2", &M::adDelay2, "0"},
    {"openAd", &M::openAd, "1"},
    {"OnNextAd", &M::OnNextAd, "0"},
    {"Rwd2xPanel", &M::Rwd2xPanel, "0"},
    {"maxAdmobAd", &M::maxAdmobAd, "0"},
    {"bannerAd", &M::bannerAd, "2"},
    {"RectBanner", &M::RectBanner, "1"},
    {"WinLose", &M::WinLose, "1"},
    {"levelWiseAd", &M::levelWiseAd, "0"},
    {"levelWiseOpenAd", &M::levelWiseOpenAd, "0"},
    {"AppSwitch", &M::AppSwitch, "1"},
    {"resetTimer", &M::resetTimer, "1"},
    {"mainrestart", &M::mainrestart, "0"},
    {"freeitem", &M::freeitem, "1"},
    {"autoad", &M::autoad, "120"},
    {"nitro", &M::nitro, "1"},
    {"interNetwork", &M::interNetwork, "1"},
    {"rewardNetwork", &M::rewardNetwork, "1"},
    {"openAdNetwork", &M::openAdNetwork, "1"},
    {"smllBnrNetwork", &M::smllBnrNetwork, "1"},
    {"rectBnrNetwork", &M::rectBnrNetwork, "1"},
    {"versionNumber", &M::versionNumber, "6"},
    {"loadTimer", &M::loadTimer, "60"},
    {"loadTimer2", &M::loadTimer2, "60"},
    {"loadTimer3", &M::loadTimer3, "60"},
    {"rewardedState", &M::rewardedState, "0"},
    {"maxInter1", &M::maxInter1, A::maxInter1},
    {"maxInter2", &M::maxInter2, A::maxInter2},
    {"maxInter3", &M::maxInter3, A::maxInter3},
    {"maxOpen", &M::maxOpen, A::maxOpen},
    {"maxRW", &M::maxRW, A::maxRW},
    {"maxBanner", &M::maxBanner, A::maxBanner},
    {"maxMrec", &M::maxMrec, A::maxMrec},
    {"admobInter1", &M::admobInter1, A::admobInter1},
    {"admobInter2", &M::admobInter2, A::admobInter2},
    {"admobInter3", &M::admobInter3, A::admobInter3},
    {"admobOpen", &M::admobOpen, A::admobOpen},
    {"admobRW", &M::admobRW, A::admobRW},
    {"admobBanner", &M::admobBanner, A::admobBanner},
    {"admobMrec", &M::admobMrec, A::admobMrec},
}};

}  // namespace

InstanceSlot<RemoteConfigManager> RemoteConfigManager::instance{"RemoteConfigManager.instance"};

void RemoteConfigManager::awake() {
    // A second manager removes its own object and returns before it touches the slot or starts a
    // fetch.
    if (instance && !instance.holds(this)) {
        engine().world().destroy(gameObject());
        return;
    }
    instance.set(this);
    gameObject().setSurvivesLoads(true);
    // The defaults go in before the fetch routine starts, so readers have values during the wait
    // and keep them when the device is offline.
    DefaultRemote();
    startRoutine(DelayedRemoteConfigFetch());
}

void RemoteConfigManager::DefaultRemote() {
    // Overwrites every field, so a later call also discards values that came from the service.
    for (const ConfigKey& k : kKeys) this->*k.field = std::string(k.fallback);
}

RemoteConfigTable RemoteConfigManager::defaultTable() {
    RemoteConfigTable table;
    for (const ConfigKey& k : kKeys) table.emplace(k.key, k.fallback);
    return table;
}

std::optional<std::string> RemoteConfigManager::value(std::string_view key) const {
    // The match is exact, including case: "nitro" is found and "Nitro" gives nullopt. A key whose
    // value is empty still returns a string, not nullopt.
    for (const ConfigKey& k : kKeys) {
        if (k.key == key) return this->*k.field;
    }
    return std::nullopt;
}

Routine RemoteConfigManager::DelayedRemoteConfigFetch() {
    // The bound is inclusive: 2500 MB waits 4 seconds, 2501 MB waits 1.
    const bool lowMemory = Device::current().systemMemoryMB <= 2500;
    co_await WaitForSecondsRealtime{lowMemory ? 4.0 : 1.0};
    // Checked after the wait, so it reflects the connection at that moment. When offline, this
    // routine ends without a fetch and does not try again.
    if (Device::current().internetReachable) CheckRemoteConfigValues();
}

FetchTaskHandle RemoteConfigManager::CheckRemoteConfigValues() {
    if (isFetching && currentFetchTask) return currentFetchTask;
    isFetching = true;
    currentFetchTask = std::make_shared<FetchTask>();
    // FinishFetch empties the member, so the caller is given this copy; returning the member after
    // an early finish would hand out an empty handle.
    FetchTaskHandle task = currentFetchTask;
    RemoteConfigService* service = engine().services().remoteConfig;
    if (!service) {
        Debug::warning("Remote Config fetch failed: no remote configuration service");
        // The task is complete before it is returned, so a caller waiting on it goes straight on.
        FinishFetch();
        return task;
    }
    // Zero cache expiration: every cycle asks the server.
    service->fetch(std::chrono::seconds(0),
                   [this, alive = std::weak_ptr<bool>(alive_)](const TaskOutcome& outcome) {
                       // The weak pointer expires with the manager's `alive_`, so it must be
                       // tested before anything is reached through `this`.
                       if (!alive.expired()) FetchComplete(outcome);
                   });
    return task;
}

void RemoteConfigManager::FetchComplete(const TaskOutcome& fetchTask) {
    if (fetchTask.isCancelled()) {
        Debug::warning("Remote Config fetch was cancelled.");
    } else if (fetchTask.isFaulted()) {
        Debug::warning("Remote Config fetch failed: " + fetchTask.error);
    } else {
        RemoteConfigService& service = *engine().services().remoteConfig;
        // A fetch that was neither cancelled nor faulted may still report another status, so
        // success is confirmed before activating.
        const LastFetchStatus status = service.lastFetchStatus();
        if (status == LastFetchStatus::Success) {
            service.activate([this, alive = std::weak_ptr<bool>(alive_)](
                                 const TaskOutcome& activation, bool /*changed*/) {
                if (!alive.expired()) ActivationComplete(activation);
            });
            // Skips FinishFetch because the cycle goes on in ActivationComplete; finishing here
            // would release waiting callers before the new values are in place.
            return;
        }
        Debug::error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                     std::string(lastFetchStatusName(status)));
    }
    FinishFetch();
}

void RemoteConfigManager::ActivationComplete(const TaskOutcome& activation) {
    if (activation.isCancelled()) {
        Debug::warning("Remote Config activation was cancelled.");
    } else if (activation.isFaulted()) {
        Debug::warning("Remote Config activation failed: " + activation.error);
    } else {
        // An exception must not get past FinishFetch, or `isFetching` would stay true and later
        // callers would be handed a task that does not complete. Fields assigned before the
        // exception keep their new values.
        try {
            ApplyRemoteValues(*engine().services().remoteConfig);
        } catch (const std::exception& e) {
            Debug::error(std::string("Failed to apply Remote Config values: ") + e.what());
        }
    }
    FinishFetch();
}

void RemoteConfigManager::ApplyRemoteValues(const RemoteConfigService& service) {
    // Stores the service's strings unparsed, for every key in the table.
    for (const ConfigKey& k : kKeys) this->*k.field = service.getString(k.key);
}

void RemoteConfigManager::FinishFetch() {
    // Completed before the manager drops its handle: callers' copies point to the same task and
    // see the change. With the flag cleared as well, the next request starts a new cycle.
    if (currentFetchTask) currentFetchTask->complete();
    currentFetchTask.reset();
    isFetching = false;
}

}  // namespace nm
