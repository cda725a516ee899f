#pragma once
// The comments on how each runner ran, chosen after the race from its
// positions and gaps at every step, its incidents, jumping, trouble in
// running and behaviour, with the stewards' interference penalties and
// behaviour fines. A comment is up to 20 phrase ids (game text numbers).

#include <string>

#include "race/race_state.h"

class raceReplayRecord;

inline constexpr int commentSlots = 20;

// What the stewards do to the people behind a runner; the game answers for
// its trainers and jockeys, the default charges nobody.
class raceStewards {
  public:
    virtual ~raceStewards() = default;
    // The ban days of the fine; withdrawn counts the runners it took out.
    virtual int payBehaviourFine(int runner, int amount, int& withdrawn);
    virtual void addStewardsReport(int runner);
};

// Fills the record's comment ids, the incident block's penalties and the
// disqualification, and per runner the behaviour fine drawn (runner, amount,
// ban days, withdrawn runners; 0 for none).
void generateRaceComments(raceReplayRecord& record, int reportRunner[runnerSlots],
                          int reportAmount[runnerSlots], int reportBan[runnerSlots],
                          int reportWithdrawn[runnerSlots], raceStewards* stewards = nullptr);

bool addCommentPhrase(int runner, int id, raceReplayRecord& record);
void setOnlyCommentPhrase(int runner, int id, raceReplayRecord& record);
void insertCommentPhrase(int runner, int id, raceReplayRecord& record, int slot);
int numberWordId(int n);
int stepsOutWordId(int a, int b);

// Appends the comment line of up to 20 phrase ids to text.
void runnerCommentText(std::string& text, const int ids[commentSlots]);
