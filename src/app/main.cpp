/*
 * Reads the command line, answers the simple requests, checks the shipped data and then runs one
 * mode, whose result becomes the exit code. Bad options and bad data both end with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppVersion.h"
#include "app/CommandLine.h"
#include "app/EventsCommand.h"
#include "app/GameApp.h"
#include "app/PrefStoreOpener.h"
#include "app/Simulator.h"
#include "app/SoakRunner.h"
#include "driving/ShippedData.h"
#include "platform/sdl/SdlFrontEndFactory.h"
#include "rewards/WheelSectorTable.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const nm::CommandLine options = nm::parseCommandLine(args);
    // Tested before help and version, so a faulty command line ends with 2 even if it also asks
    // for one of those.
    if (!options.error.empty()) {
        std::cerr << "nearmiss: " << options.error << " (see nearmiss --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << nm::commandLineUsage();
        return 0;
    }
    if (options.version) {
        std::cout << nm::versionLine() << '\n';
        return 0;
    }
    // Comes before the data check, so stored events can be printed even when the shipped data has
    // a problem.
    if (options.mode == nm::RunMode::Events) return nm::printStoredEvents(std::cout, std::cerr);
    for (const std::string& problem :
         {nm::ShippedData::problem(), nm::WheelSectorTable::problem()}) {
        // An empty string means no problem; the first one found ends the run.
        if (!problem.empty()) {
            std::cerr << "nearmiss: " << problem << '\n';
            return 2;
        }
    }
    const nm::AppParts parts{nm::registerScenes, nm::openPrefStore, nm::openSdlFrontEnd};
    if (options.mode == nm::RunMode::Sim) {
        return nm::Simulator(options, parts, std::cout, std::cerr).run();
    }
    if (options.mode == nm::RunMode::Soak) {
        return nm::SoakRunner({options.soakSessions, options.soakKills, options.soakSeed}, parts,
                              std::cout, std::cerr)
            .run();
    }
    return nm::GameApp(options, parts, std::cout).run();
}
