/*
 * Tests the soak from its parts up to whole runs. The journal reports each store change as a
 * record before making it and again once it returned; the model builds the expected contents from
 * those records and compares them with the store, even when a kill cut a write short. The profile
 * rules look for impossible values, and the referee matches ad calls with grants and watches
 * reloads. The last tests run the built program through a shell, or SoakRunner directly with a
 * first scene that breaks something.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/sdk/AdSdkRecord.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "app/SoakAdReferee.h"
#include "app/SoakJournalStore.h"
#include "app/SoakProfileRules.h"
#include "app/SoakRecord.h"
#include "app/SoakRunner.h"
#include "app/SoakStoreModel.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

TEST(SoakRecord, EveryKindSurvivesTheLineItTravelsIn) {
    SoakRecord write;
    write.kind = SoakRecord::Kind::Write;
    // Tabs separate the fields of a line and a newline ends it, so keys and values holding those
    // characters or a backslash come through only if they are escaped.
    write.key = "odd\tkey\\";
    write.value = SoakRecord::Value::of(std::string("two\nlines\tand a tab"));
    SoakRecord remove;
    remove.kind = SoakRecord::Kind::Delete;
    remove.key = "Coins";
    SoakRecord clear;
    clear.kind = SoakRecord::Kind::Clear;
    SoakRecord done;
    done.kind = SoakRecord::Kind::Done;
    const SoakRecord::Tally tally{3, 1, 2, 4, 5};
    const std::vector<SoakRecord> records{SoakRecord::stepStart(12, 7, 40, tally),
                                          write,
                                          remove,
                                          clear,
                                          done,
                                          SoakRecord::sessionEnd(12, 9, tally),
                                          SoakRecord::fault("session 12, step 7: \"Coins\" is -5")};
    std::string stream;
    for (const SoakRecord& record : records) stream += record.encode();

    // Fed in two pieces cut mid-line, then a line a kill cut short.
    SoakRecordReader reader;
    std::vector<SoakRecord> read = reader.feed(stream.substr(0, 30));
    // The added piece has no newline, so the reader must keep it back: it is neither returned as a
    // record nor counted as rejected.
    for (SoakRecord& r : reader.feed(stream.substr(30) + "step\t12\t8\t0")) read.push_back(r);
    ASSERT_EQ(read.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(read[i].kind, records[i].kind) << i;
        EXPECT_EQ(read[i].session, records[i].session) << i;
        EXPECT_EQ(read[i].step, records[i].step) << i;
        EXPECT_EQ(read[i].checks, records[i].checks) << i;
        EXPECT_EQ(read[i].tally.returns, records[i].tally.returns) << i;
        EXPECT_EQ(read[i].tally.playing, records[i].tally.playing) << i;
        EXPECT_EQ(read[i].tally.returns, records[i].tally.returns) << i;
        EXPECT_EQ(read[i].tally.playing, records[i].tally.playing) << i;
        EXPECT_EQ(read[i].key, records[i].key) << i;
        EXPECT_EQ(read[i].value, records[i].value) << i;
        EXPECT_EQ(read[i].text, records[i].text) << i;
    }
    EXPECT_EQ(reader.rejected(), 0);

    // Three newlines, three rejected lines. The piece held back above is joined to the first of
    // them and spoils it further; "launch" is no kind of record, and q is no type of value.
    reader.feed(
        "step\t1\n"
        "launch\n"
        "write\tk\tq\t0\t\n");
    EXPECT_EQ(reader.rejected(), 3);
}

TEST(SoakRecord, ValuesDifferByTypeAndByEveryBit) {
    EXPECT_EQ(SoakRecord::Value::of(0.1f), SoakRecord::Value::of(0.1f));
    // nextafter gives the neighbouring float, which differs by the smallest step there is. The
    // comparison therefore allows no tolerance, and it tells an int 1 from a float 1 as well.
    EXPECT_FALSE(SoakRecord::Value::of(0.1f) == SoakRecord::Value::of(std::nextafter(0.1f, 1.0f)));
    EXPECT_FALSE(SoakRecord::Value::of(1) == SoakRecord::Value::of(1.0f));
    EXPECT_FALSE(SoakRecord::Value::of(1) == SoakRecord::Value::of(std::string("1")));
}

// The journal and the model together, over a store that stands for the file.
class SoakStore : public ::testing::Test {
  protected:
    SoakStore() {
        auto inner = std::make_unique<MemoryPrefStore>();
        file = inner.get();
        // The callback gives each record to the model in the same order as the list, so the model
        // knows just what the journal reported and nothing of the store itself.
        journal = std::make_unique<SoakJournalStore>(std::move(inner), [this](const SoakRecord& r) {
            records.push_back(r);
            model.apply(r);
        });
    }

    // Owned by the journal. The tests use it to change the store without a record, and it is valid
    // only while the fixture's first journal exists.
    MemoryPrefStore* file = nullptr;
    std::vector<SoakRecord> records;
    SoakStoreModel model;
    std::unique_ptr<SoakJournalStore> journal;
};

TEST_F(SoakStore, EachWriteIsToldBeforeItIsMadeAndOnceItReturned) {
    bool seenBefore = true;
    // This replaces the fixture's journal and with it the store behind file, so file must not be
    // used in this test. The new callback looks into the store while the write is being announced:
    // the key must not be there yet.
    journal = std::make_unique<SoakJournalStore>(std::make_unique<MemoryPrefStore>(),
                                                 [&](const SoakRecord& r) {
                                                     if (r.kind == SoakRecord::Kind::Write)
                                                         seenBefore = !journal->hasKey(r.key);
                                                     records.push_back(r);
                                                 });
    journal->setInt("Coins", 100);
    EXPECT_TRUE(seenBefore);
    // seenBefore would also stay true if no Write record came at all, so the number and kinds of
    // the records are checked too.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, SoakRecord::Kind::Write);
    EXPECT_EQ(records[0].value, SoakRecord::Value::of(100));
    EXPECT_EQ(records[1].kind, SoakRecord::Kind::Done);
}

TEST_F(SoakStore, AStoreThatKeptEveryReturnedWriteMatches) {
    // Only the last state counts: Coins is 2100, not 100, and LastClaimTime is gone. After
    // deleteAll the model expects an empty store.
    journal->setInt("Coins", 100);
    journal->setFloat("SoundVolume", 0.3f);
    journal->setString("LastClaimTime", "2026-01-01T08:00:00");
    journal->setInt("Coins", 2100);
    journal->deleteKey("LastClaimTime");
    EXPECT_TRUE(model.verify(*file).empty());
    journal->deleteAll();
    EXPECT_TRUE(model.verify(*file).empty());
}

TEST_F(SoakStore, ALostOrChangedWriteIsNamed) {
    journal->setInt("Coins", 2100);
    journal->setInt("Gold", 10);
    journal->setInt("XP", 5);
    // These changes bypass the journal, so the model still expects the old values. XP keeps its
    // number but turns from int to float, which is a difference too.
    file->setInt("Coins", 100);  // as if the file had lost the last write of it
    file->deleteKey("Gold");
    file->setFloat("XP", 5.0f);
    const std::vector<std::string> problems = model.verify(*file);
    EXPECT_EQ(problems, (std::vector<std::string>{"Coins: expected 2100 (int), found 100 (int)",
                                                  "Gold: expected 10 (int), found no value",
                                                  "XP: expected 5 (int), found 5 (float)"}));
}

TEST_F(SoakStore, TheWriteAKillCutShortMayHaveLandedOrNot) {
    journal->setInt("Coins", 100);
    // A Write without a Done leaves two values allowed, the old and the new. In the first round
    // 200 is announced and the file still has 100; in the second 300 is announced and the file has
    // it. Both must be accepted.
    for (const bool landed : {false, true}) {
        SoakRecord intent;
        intent.kind = SoakRecord::Kind::Write;
        intent.key = "Coins";
        intent.value = SoakRecord::Value::of(landed ? 300 : 200);
        model.apply(intent);  // and no Done: the kill came first
        if (landed) file->setInt("Coins", 300);
        EXPECT_TRUE(model.verify(*file).empty()) << landed;
    }
    // Settled by the file: the write that landed is now expected.
    file->setInt("Coins", 100);
    // verify changes the model: what it found in the file becomes the one expected value. After
    // the second round that is 300, so going back to 100 is now a fault.
    EXPECT_EQ(model.verify(*file).size(), 1u);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ProfileCase {
    const char* name;
    std::vector<std::pair<std::string, int>> ints;
    size_t faults;
};

class SoakProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(SoakProfile, RulesOfEveryProfile) {
    MemoryPrefStore store;
    for (const auto& [key, value] : GetParam().ints) store.setInt(key, value);
    std::vector<std::string> faults;
    // The result is the number of checks made, not of faults found: it is 6 for every row, even
    // for an empty store.
    EXPECT_EQ(SoakProfileRules::check(store, faults), 6);
    EXPECT_EQ(faults.size(), GetParam().faults) << (faults.empty() ? "" : faults.front());
}

// Missing values are valid, as a fresh profile has none. 60 unlocked levels and level 1 pass while
// 61 and 0 do not, which marks both limits. A vehicle other than the default needs its lock value
// set: 3 has it, 2 lacks it. Vehicle 9 has it too, so its one fault is that there is no such
// vehicle.
INSTANTIATE_TEST_SUITE_P(
    Table, SoakProfile,
    ::testing::Values(ProfileCase{"fresh", {}, 0},
                      ProfileCase{"played",
                                  {{"Coins", 0},
                                   {"UnlockedLevels", 60},
                                   {"CurrentLevel", 1},
                                   {"CurrentVehicle", 3},
                                   {"VehicleLock3", 1}},
                                  0},
                      ProfileCase{"negative", {{"Coins", -1}, {"Gold", -10}, {"XP", -2}}, 3},
                      ProfileCase{"levels", {{"UnlockedLevels", 61}, {"CurrentLevel", 0}}, 2},
                      ProfileCase{"notOwned", {{"CurrentVehicle", 2}}, 1},
                      ProfileCase{
                          "noSuchVehicle", {{"CurrentVehicle", 9}, {"VehicleLock9", 1}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class SoakReferee : public ::testing::Test {
  protected:
    void call(const std::string& name) { referee.onCall({"mediation", name, {{"unit", "u"}}}); }
    // Counts only what is new since the last call, because check does not report a fault twice.
    size_t faults() {
        std::vector<std::string> found;
        referee.check(found);
        return found.size();
    }

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    ScriptedMediationSdk mediation;
    // Declared last, since it takes the engine and the mediation SDK, which have to exist before
    // it.
    SoakAdReferee referee{engine, mediation};
};

TEST_F(SoakReferee, OneGrantForEachAdShown) {
    // The grant is reported before the ad's call here, so the referee can judge only at check,
    // when both are known.
    referee.paid(22);
    call("showRewardedAd");
    referee.paid(1);
    referee.onCall({"second_network", "FullScreenAd.show", {}});
    EXPECT_EQ(faults(), 0u);

    // Two grants and one ad leave one grant over. The later grant has no ad at all, and the fault
    // already reported does not add to its count.
    referee.paid(22);
    referee.paid(22);
    call("showRewardedAd");
    EXPECT_EQ(faults(), 1u) << "two grants for one ad";
    referee.paid(1);
    EXPECT_EQ(faults(), 1u) << "a grant with no ad";
}

// The ad manager on scripted SDKs, its calls handed to the referee as the simulated SDKs would.
class SoakRefereeReloads : public test::AdsTest {
  protected:
    // Moves on second by second and hands over the calls made in each, so the referee learns of a
    // call at most about a second late. seen keeps its place between calls of play, so no call is
    // handed over twice.
    void play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0) {
            runReal(1.0);
            const std::vector<AdSdkRecord> calls = mediation.calls.all();
            for (; seen < calls.size(); ++seen) referee.onCall(calls[seen]);
        }
    }
    // The game reads the device fact while the referee has to be told, so the two must change
    // together.
    void setOnline(bool online) {
        engine.device().facts().internetReachable = online;
        referee.networkChanged(online);
    }
    size_t faults() {
        std::vector<std::string> found;
        referee.check(found);
        return found.size();
    }

    SoakAdReferee referee{engine, mediation};
    size_t seen = 0;
};

TEST_F(SoakRefereeReloads, EverySlotMustAskForAnAdWithinTwoMinutesOfTheNetworksReturn) {
    initialise();
    setOnline(false);
    play(100.0);
    setOnline(true);
    // The ad manager is left to work normally here, so each slot asks again in time, even with
    // five seconds past the limit.
    play(SoakAdReferee::kReloadLimit + 5.0);
    EXPECT_EQ(faults(), 0u);

    setOnline(false);
    play(10.0);
    setOnline(true);
    // A loading chain that died: nothing comes due any more.
    ads->cancelInvoke();
    ads->stopAllRoutines();
    // Just short of the limit silence is still allowed. The ten seconds after it end five seconds
    // past the limit, and then each of the three slots is at fault.
    play(SoakAdReferee::kReloadLimit - 5.0);
    EXPECT_EQ(faults(), 0u);
    play(10.0);
    EXPECT_EQ(faults(), 3u) << "both interstitial slots and the rewarded ad";
}

// The status is what pclose returns, a wait status and not the exit code: 0 means a normal exit
// with code 0, and an exit code of 1 shows as 256 on Linux. It stays -1 if the program could not
// be started.
struct SoakRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Errors are merged into the output, so lines holds both. fgets keeps the newline at the end of
// each line, which the checks on the last line rely on.
SoakRun soak(const std::string& arguments) {
    SoakRun run;
    FILE* pipe =
        popen((std::string(NEARMISS_BINARY) + " soak " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) run.lines.emplace_back(buffer);
    run.status = pclose(pipe);
    return run;
}

TEST(SoakEndToEnd, SessionsWithKillsEndWithTheirFigures) {
    // The figures asked for must return in the summary. The number of checks is left open.
    const SoakRun run = soak("--sessions 6 --kills 3 --seed 7");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(run.lines.back().starts_with("6 sessions played, 3 kills survived, "))
        << run.lines.back();
    EXPECT_TRUE(run.lines.back().ends_with(" invariant checks made\n")) << run.lines.back();
}

// The soak of a build whose first scene is given: what it prints and returns.
struct BrokenBuild {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the soak with a build whose scene 0 is the given function. The seed and counts set here
// return in the messages that the tests look for.
BrokenBuild soakOf(std::function<void(Engine&)> firstScene) {
    AppParts parts;
    parts.registerScenes = [firstScene](Engine& engine) {
        engine.scenes().registerScene(0, "First", firstScene);
    };
    std::ostringstream out;
    std::ostringstream err;
    BrokenBuild build;
    build.status = SoakRunner({.sessions = 3, .kills = 1, .seed = 9}, parts, out, err).run();
    build.out = out.str();
    build.err = err.str();
    // A broken soak keeps its store to be looked at; the test has read what it needs.
    const std::string kept = "(the store is kept in ";
    if (const size_t at = build.err.find(kept); at != std::string::npos) {
        // The path stands between this phrase and the next closing bracket, so it is cut out
        // there. The store must still exist at that point, and is then deleted so that tests leave
        // nothing behind.
        const size_t from = at + kept.size();
        const std::filesystem::path folder =
            build.err.substr(from, build.err.find(')', from) - from);
        EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db")) << folder;
        std::filesystem::remove_all(folder);
    }
    return build;
}

TEST(SoakEndToEnd, ABrokenInvariantOrACrashStopsTheSoakWithItsSeed) {
    // The value is already wrong when the first step is checked, so the soak stops at session 0,
    // step 0, with no session counted as played. The newline in front of "0 sessions" makes sure
    // that the number is not the end of a longer one.
    const BrokenBuild negative =
        soakOf([](Engine& engine) { engine.prefs().setInt(PrefKeys::COINS_PP, -5); });
    EXPECT_EQ(negative.status, 1);
    EXPECT_NE(negative.err.find("broken invariant (seed 9): session 0, step 0: \"Coins\" is -5"),
              std::string::npos)
        << negative.err;
    EXPECT_NE(negative.err.find("reproduce with: nearmiss soak --sessions 3 --kills 1 --seed 9"),
              std::string::npos);
    EXPECT_NE(negative.out.find("\n0 sessions played, 0 kills survived, "), std::string::npos)
        << negative.out;

    // abort raises signal 6 while the first scene is built, before step 0, hence step -1. The test
    // itself goes on, because the session dies in a process of its own.
    const BrokenBuild crash = soakOf([](Engine&) { std::abort(); });
    EXPECT_EQ(crash.status, 1);
    EXPECT_NE(crash.err.find("session 0, step -1: the process was killed by signal 6"),
              std::string::npos)
        << crash.err;
}

TEST(SoakEndToEnd, ASeedPlaysTheSameSessionsEveryTime) {
    // No kills are asked for, so the promise tested is for sessions that run to their end.
    const SoakRun first = soak("--sessions 5 --kills 0 --seed 11");
    const SoakRun again = soak("--sessions 5 --kills 0 --seed 11");
    EXPECT_EQ(first.status, 0);
    // The whole output is compared, including the number of checks, so it must hold nothing that
    // changes between runs, such as a time or a temporary path.
    EXPECT_EQ(first.lines, again.lines);
}

}  // namespace
}  // namespace nm
