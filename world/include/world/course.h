#pragma once
// One layout of a racecourse: name, kind, surface, draw bias, description
// codes, course records per distance and discipline, running counts, a short
// course event, and the venue's linked second layout when it has one.

#include <cstdint>
#include <memory>
#include <string>

namespace gc {
class horse;
}

class course {
public:
    static constexpr int firstRecordDistance = 5;
    static constexpr int lastRecordDistance = 36;

    course();
    ~course();
    course(const course&) = delete;
    course& operator=(const course&) = delete;

    int id() const { return courseId; }
    void setId(int id);  // here and in the linked layout
    const char* name() const { return courseName; }
    bool setName(const char* text);          // false above 30 characters
    int kind() const { return courseKind; }  // 0 flat, 1 jumps course, 2 hurdles layout
    void setKind(int k) { courseKind = k; }
    int country() const { return countryCode; }
    bool setCountry(int country);  // 0..8
    bool isForeign() const { return countryCode != 0; }
    int surface() const { return surfaceCode; }
    bool setSurface(int surface);  // 1 turf, 2 and 3 the all-weather surfaces
    bool isAllWeather() const { return surfaceCode == 2 || surfaceCode == 3; }
    bool isThirdSurface() const { return surfaceCode == 3; }
    const char* surfaceText() const;
    int fenceCode() const { return fence; }
    void setFenceCode(int code) { fence = code; }
    int direction() const { return courseDirection; }
    int extraDigit() const { return digit; }
    void setSceneryFlags(std::uint8_t noStands, std::uint8_t noTrees);
    std::uint8_t noStands() const { return stands; }
    std::uint8_t noTrees() const { return trees; }
    void setMaxDistance(int furlongs) { longestRace = static_cast<std::uint8_t>(furlongs); }
    int maxDistance() const { return longestRace; }  // 0: no limit of its own
    int mapX() const { return mapPositionX; }
    int mapY() const { return mapPositionY; }

    int drawBiasReach() const { return biasReach; }
    int drawBiasStrength() const { return biasStrength; }
    int drawBiasSide() const { return biasSide; }  // 0 none, 1 high favoured, 2 low
    const char* drawText() const { return drawLine; }
    // Stores the draw bias and builds the draw text; false on a bad value.
    bool setSmLine(int reach, int strength, int side, int extraDigit, int direction);
    bool setCourseTypeLine(int descriptionCode, int finishCode, int finishCount);
    int descriptionCode() const { return description; }
    void getFinishType(int& code, int& count) const;
    const char* drawBiasText(int furlongs) const;
    // The loaded paragraph used when the course texts are not built.
    void setDescription(const char* text);
    std::string getFullCourseDescription() const;

    // 1 gives the linked layout (may be null), anything else this course.
    course* getLayout(std::uint8_t layout);
    const course* getLayout(std::uint8_t layout) const;
    course* addLinkedLayout(const char* name);
    bool isLinkedLayout(const course* c) const { return c != nullptr && c == linked.get(); }
    bool hasNoLinkedLayout() const { return !linked; }
    bool useLinkedLayout(int going) const;

    // Books a race run over the distance; true when it set a new record.
    bool recordResult(int furlongs, int timeMs, const gc::horse* winner, bool favouriteWon,
                      int discipline);
    // The same booking with the winner's identity given directly.
    bool recordResultFor(int furlongs, int timeMs, int horseId, int horseSerial,
                         const char* horseName, bool favouriteWon, int discipline);
    void setRecordName(int discipline, int furlongs, const char* name);
    // The holder's name, or null when there is no record at that distance.
    const char* getCourseRecord(int furlongs, int discipline, int& year, int& bestTime,
                                int& horseId, int& serial, int& averageTime) const;
    int racesRun() const { return runCount; }
    int favouriteWins() const { return favouriteCount; }
    float favouritesWinPercent() const;

    void updateCourseEvent(int today, int going, int courseKind);
    const char* courseEventText(int raceNumber, bool& firstRace) const;
    int getCourseEvent(int& parameter1, int& parameter2, bool& active, int raceNumber) const;
    int eventKind() const { return event.kind; }
    int eventStartDay() const { return event.startDay; }
    int eventFirstRace() const { return event.firstRace; }

private:
    struct courseRecord {
        int bestTime = 0;
        int horseId = 0;
        std::string holder;
        int horseSerial = 0;
        std::int16_t year = 0;
        std::uint32_t timeSum = 0;
        std::uint32_t timedRaces = 0;
    };
    struct courseEvent {
        int kind = 0;  // 0 none, 1..4
        std::uint8_t parameter1 = 0;
        std::uint8_t parameter2 = 0;
        std::uint8_t going = 0;
        int startDay = 0;
        int firstRace = 0;
    };
    courseRecord* record(int discipline, int furlongs);
    const courseRecord* record(int discipline, int furlongs) const;

    int courseId = 0;
    char courseName[32] = {};
    int courseKind = 0;
    int biasReach = 0;
    int biasStrength = 0;
    int biasSide = 0;
    int fence = 1;
    int courseDirection = 0;
    int digit = 0;
    std::uint8_t longestRace = 0;
    std::uint8_t stands = 0;
    std::uint8_t trees = 0;
    std::string descriptionText;
    bool hasDescription = false;
    int countryCode = 0;
    int mapPositionX = 0;
    int mapPositionY = 0;
    int surfaceCode = 1;
    char drawLine[44] = {};
    int description = 0;
    int finishCode = 0;
    int finishCount = 0;
    int runCount = 0;
    int favouriteCount = 0;
    courseRecord records[2][lastRecordDistance + 1];
    std::unique_ptr<course> linked;
    courseEvent event;
};

// The map position ranges of courses and stables.
namespace mapPlacement {
void ranges(int& xRange, int& yRange);
}
