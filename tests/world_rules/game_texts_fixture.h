/*
 * Moves the process into a scratch folder, writes data/translat_1.dat there and loads it, so tests
 * see text numbers instead of the game's wording. TearDown undoes this for the next test: texts,
 * options and working folder are put back before the base class cleans up.
 */
#pragma once
// A fixture that writes a small game text file into the test's scratch folder
// and loads it: text n reads "{n}" unless the test's table words it.

#include <filesystem>
#include <map>
#include <string>

#include "test_support/scratch.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world_position.h"

class gameTextsFixture : public worldPosition {
protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::filesystem::create_directories("data");
        std::string content;
        // A text's number is its line number, so a text worded as empty, such as 594, still needs
        // its line end or the later ones would move up.
        for (int n = 0; n < gameTextTable::capacity; ++n) {
            const auto worded = words().find(n);
            content += (worded != words().end() ? worded->second : "{" + std::to_string(n) + "}");
            content += "\r\n";
        }
        testing_support::writeFile("data/translat_1.dat", content);
        theWorld.schedule = 1;
        loadTranslations();
        theWorld.schedule = 0;
    }
    void TearDown() override {
        theGameTexts.clear();
        resetGameOptions();
        // Leave the folder before the scratchFolder member is destroyed, since some platforms
        // cannot delete the current directory.
        std::filesystem::current_path(old);
        worldPosition::TearDown();
    }
    static const std::map<int, std::string>& words() {
        // Built on the first call and then shared by the tests.
        static const std::map<int, std::string> table = {
            {553, "colts, "}, {554, "geldings, "}, {555, "horses, "}, {556, "fillies, "},
            {557, "mares, "}, {558, "For "},       {559, "all, "},    {594, ""},
            {742, "st"},      {743, "lb"},         {744, "lbs"},      {745, "L"},
            {746, "f"},       {747, "m "},         {751, "Draw ("},   {752, "low "},
            {753, "high "},   {754, "No draw"},    {1081, "Grade"},   {542, "Group 3 Stakes"},
            {88, "Jan"},      {89, "Feb"},         {99, "Dec"},       {784, "Sun"},
            {785, "Mon"}};
        return table;
    }
    testing_support::scratchFolder folder;
    std::filesystem::path old;
};
