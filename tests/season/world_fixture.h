#pragma once
// A small but complete set of a schedule's data files, with the shapes of the
// shipped ones, written into a test's folder: 146 stables, 140 trainers (the
// last 40 foreign), 245 jockeys (a jumps section and 25 foreign riders),
// 10326 horse names, courses, tipsters, feature races and game texts for
// every schedule. Each part can be replaced to show a fault.

#include <filesystem>
#include <map>
#include <string>

namespace fixture {

// Lines joined with CR LF.
std::string lines(std::initializer_list<std::string> items);

struct dataSet {
    // File path relative to the folder (for example "data/1/stables.dat")
    // to its contents.
    std::map<std::string, std::string> files;

    void write(const std::filesystem::path& folder) const;
};

std::string stablesFile();
// firstJumps > 0 puts the "_jumps" line before that trainer.
std::string trainersFile(int schedule, int firstJumps);
// The jumps section runs from firstJumps to jockey 220.
std::string jockeysFile(int schedule, int firstJumps = 121);
std::string horsesFile();
std::string coursesFile(int region);
std::string tipstersFile();
std::string showcasesFile(int region);
std::string jumpsShowcasesFile();
std::string gameTextsFile();

// Every file a world of any schedule needs.
dataSet completeWorld();

// Makes the folder the current one for the object's life and points the
// user folder into it.
class worldFolder {
public:
    explicit worldFolder(const std::filesystem::path& folder);
    ~worldFolder();
    worldFolder(const worldFolder&) = delete;
    worldFolder& operator=(const worldFolder&) = delete;

private:
    std::filesystem::path previous;
};

// Sets the world's schedule and jumps setting for the next initialisation.
void chooseSchedule(int schedule, int jumps);

}  // namespace fixture
