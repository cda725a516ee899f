/*
 * Keeps each horse name under its number, together with a circular queue of the numbers waiting to
 * be given out. horseInit reads the data file into the names, queues the numbers above
 * gameWorld::lastHorse and builds the horse table from the rest, so it has to run before anything
 * asks for a name. After that nextFreeName gives out the number at the head and puts a released
 * one at the tail, which keeps a full queue full. skipPlayerHeldNames first turns the queue past
 * names that horses in players' stables still bear.
 */
#include "season/name_store.h"

#include <cstdio>

#include "util/host_path.h"
#include "util/names.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

nameStore theNameStore;
// Set by horseInit and read by jockeyinit, so the horses have to be loaded first for it to count.
unsigned char whoFlag = 0;

// The pointer leads into the stored string and lasts only until that name is set again or freed.
const char* nameStore::name(int n) const {
    if (n < 1 || n > nameCount) return "";
    return names[static_cast<std::size_t>(n)].c_str();
}

bool nameStore::setName(int n, const char* text) {
    if (n < 1 || n > nameCount || text == nullptr) return false;
    names[static_cast<std::size_t>(n)] = text;
    return true;
}

// Swapping with an empty string gives the memory back, which clear() need not do. The entries
// themselves stay, so name() then returns "".
void nameStore::freeNames() {
    for (std::string& text : names) std::string().swap(text);
}

bool nameStore::appendFree(int number) {
    if (queued >= queueCapacity) return false;
    // The tail is not stored but worked out from head and queued, wrapping at the end of the
    // array.
    queue[static_cast<std::size_t>((head + queued) % queueCapacity)] = number;
    queued += 1;
    return true;
}

// Position 1 is the head. Outside the queue the result is 0, for which name() gives "".
int nameStore::queuedAt(int position) const {
    if (position < 1 || position > queued) return 0;
    return queue[static_cast<std::size_t>((head + position - 1) % queueCapacity)];
}

void nameStore::rotateHead() {
    if (queued == 0) return;
    const int first = queue[static_cast<std::size_t>(head)];
    head = (head + 1) % queueCapacity;
    // The count drops before appendFree, which would otherwise refuse the number when the queue is
    // full.
    queued -= 1;
    appendFree(first);
}

void nameStore::skipPlayerHeldNames() {
    // Each rotation brings a new number to the head; once every number has
    // been tried the players cannot hold them all, so the search ends.
    for (int rotations = 0; rotations <= queued; ++rotations) {
        const int wanted = queuedAt(1);
        bool held = false;
        for (int p = 1; p <= theWorld.playerCount && !held; ++p) {
            const std::size_t row = static_cast<std::size_t>(gameWorld::computerTrainers + p);
            if (row >= theWorld.trainers.size() || theWorld.trainers[row] == nullptr) continue;
            const gc::trainer& player = *theWorld.trainers[row];
            for (int slot = 1; slot <= player.trainingCount; ++slot) {
                const gc::horse* h = player.trainingList[slot];
                if (h != nullptr && h->nameRef == wanted) {
                    held = true;
                    break;
                }
            }
        }
        if (!held) return;
        rotateHead();
    }
}

void nameStore::nextFreeName(char* buffer, std::size_t size, int& number, int released) {
    skipPlayerHeldNames();
    number = queuedAt(1);
    // With an empty queue the number is 0 and the name "", yet the released number is still queued
    // below.
    if (buffer != nullptr && size > 0) copyTextBounded(buffer, size, name(number));
    if (queued == 0) {
        appendFree(released);
        return;
    }
    head = (head + 1) % queueCapacity;
    queued -= 1;
    appendFree(released);
}

namespace {
const int youngRotation[7] = {5, 6, 7, 8, 5, 6, 8};
const int olderRotation[4][7] = {
    {5, 8, 10, 12, 5, 18, 12},
    {5, 10, 12, 16, 18, 19, 20},
    {6, 8, 10, 12, 6, 8, 10},
    {6, 8, 10, 12, 5, 10, 12},
};

const int* olderRotationFor(int nationality) {
    // Nationalities 1 to 3 have a row each and all higher ones share the last, so 6 reads row 3.
    // The argument must be at least 1.
    return olderRotation[nationality <= 3 ? nationality - 1 : 3];
}
}  // namespace

void horseInit(int variationFlag) {
    const int offset = variationFlag == 1 ? randomInt(16) + 1 : 0;
    char path[30];
    formatText30(path, ".\\data\\%i\\horses.dat", theWorld.schedule);
    dataFileReader reader(true);
    if (!reader.open(path, "rb")) fatalError("Can't get horse file!");
    char line[dataFileReader::lineBufferSize];
    // The first line is read and dropped; the names begin on the second.
    if (!reader.readLine(line, true)) fatalError("can't read horse line");
    for (int k = 1; k <= nameStore::nameCount; ++k) {
        if (!reader.readLine(line, true))
            fatalErrorRef("can't read horse line (for name store)", k);
        normaliseName(line);
        theNameStore.setName(k, line);
        if (k > gameWorld::lastHorse && !theNameStore.appendFree(k))
            fatalError("ERROR: nameStore full!");
    }
    reader.close();
    // The numbers above lastHorse must fill the queue exactly: one too many stops the loop above,
    // one too few stops here.
    if (theNameStore.queueCount() < nameStore::queueCapacity)
        fatalError("ERROR: nameStore NOT full!");

    for (int j = 1; j <= gameWorld::lastHorse; ++j) {
        gc::horse* h = new gc::horse(j, offset, theWorld.schedule);
        theWorld.horses[static_cast<std::size_t>(j)] = h;
        if (!h->setName(theNameStore.name(j))) fatalErrorRef("Fatal: Can't set horse name. Ref: ", j);
        h->nameRef = j;
    }

    // Horses 1 to horsesPerAge(2) keep the age they were built with; the following numbers are
    // aged in blocks, three-year-olds first.
    int next = racingRules::horsesPerAge(2) + 1;
    for (int age = 3; age <= 12; ++age) {
        const int count = racingRules::horsesPerAge(age);
        for (int n = 0; n < count && next <= gameWorld::lastHorse; ++n, ++next)
            theWorld.horses[static_cast<std::size_t>(next)]->setAge(age);
    }

    whoFlag = 0;  // an earlier world's flag does not carry over
    if (std::FILE* who = std::fopen(hostPath(".\\who").c_str(), "rb")) {
        whoFlag = 1;
        std::fclose(who);
    }

    int young[9] = {};
    int older[9] = {};
    for (int l = gameWorld::firstForeignHorse; l <= gameWorld::lastHorse; ++l) {
        // Blocks of 37 horses share a nationality: 2100 to 2136 give 1, 2137 gives 2. From 2396
        // the result would be 9 or more, past the ends of young and older, so one is drawn
        // instead.
        int m = (l - 2100) / 37 + 1;
        if (m >= 9) m = randomInt(8) + 1;
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(l)];
        h->setupFromData(static_cast<std::uint32_t>(m), 2, 4, youngRotation[young[m]],
                         olderRotationFor(m)[older[m]]);
        if (h->age == 2)
            young[m] = (young[m] + 1) % 7;
        else
            older[m] = (older[m] + 1) % 7;
    }
}
