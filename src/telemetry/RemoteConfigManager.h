#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/services/RemoteConfigService.h"
#include "telemetry/FetchTask.h"

namespace nm {

// Holds every remotely tunable value as a string with a built-in default; consumers interpret
// them. Keeps a single process-wide instance that survives scene loads. Values live in memory
// only: every start begins from the defaults.
class RemoteConfigManager : public Component {
  public:
    static InstanceSlot<RemoteConfigManager> instance;

    // One field per configuration key, named as the key, in the table's order.
    std::string adDelay;
    std::string adDelay2;
    std::string openAd;
    std::string OnNextAd;
    std::string Rwd2xPanel;
    std::string maxAdmobAd;
    std::string bannerAd;
    std::string RectBanner;
    std::string WinLose;
    std::string levelWiseAd;
    std::string levelWiseOpenAd;
    std::string AppSwitch;
    std::string resetTimer;
    std::string mainrestart;
    std::string freeitem;
    std::string autoad;
    std::string nitro;
    std::string interNetwork;
    std::string rewardNetwork;
    std::string openAdNetwork;
    std::string smllBnrNetwork;
    std::string rectBnrNetwork;
    std::string versionNumber;
    std::string loadTimer;
    std::string loadTimer2;
    std::string loadTimer3;
    std::string rewardedState;
    std::string maxInter1;
    std::string maxInter2;
    std::string maxInter3;
    std::string maxOpen;
    std::string maxRW;
    std::string maxBanner;
    std::string maxMrec;
    std::string admobInter1;
    std::string admobInter2;
    std::string admobInter3;
    std::string admobOpen;
    std::string admobRW;
    std::string admobBanner;
    std::string admobMrec;

    static constexpr int kKeyCount = 41;

    // The completion of the running fetch-and-activate cycle, starting one when none runs.
    FetchTaskHandle CheckRemoteConfigValues();
    void DefaultRemote();
    // Every key with its built-in default, as a server holding them all would serve them.
    static RemoteConfigTable defaultTable();
    // The field of a configuration key; nullopt for a key the table does not have.
    std::optional<std::string> value(std::string_view key) const;
    bool fetching() const { return isFetching; }

  protected:
    void awake() override;

  private:
    Routine DelayedRemoteConfigFetch();
    void FetchComplete(const TaskOutcome& fetchTask);
    void ActivationComplete(const TaskOutcome& activation);
    void ApplyRemoteValues(const RemoteConfigService& service);
    void FinishFetch();

    bool isFetching = false;
    FetchTaskHandle currentFetchTask;
    // Continuations run later from the main-thread queue; this tells them the manager is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nm
