/*
 * Fills a game setup with starting values, turns it into a byte image of fixed size, and reads
 * such an image back with range checks. Both directions rely on the same offsets and the same
 * mapping of option bytes, so a field moved on one side has to move on the other. Decoding works
 * on a copy and hands it over after the last check, so a refused image leaves the caller's setup
 * as it was. Separately, two lookup tables built on first use give the picture names for a screen
 * number.
 */
#include "gui/screen_setup.h"

#include <cstring>

#include "gui/gui_texts.h"
#include "util/binary_image.h"
#include "util/text_format.h"

gameSetup gameSetupBlock;
screenId currentScreen = 0;
bool screenDirty = false;
bool helpPageShown = false;
bool inputBlocked = false;
guiManager* pGuiManager = nullptr;
formFilterSet formFilters;

namespace {

// Bytes per stored name including the ending zero, so at most 20 characters fit. Six names take
// 126 bytes and run from 0x03c exactly up to the colours at 0x0ba.
constexpr std::size_t nameWidth = 21;
constexpr std::size_t offsetSchedule = 0x000, offsetJumps = 0x004, offsetGameLength = 0x01c,
                      offsetPlayers = 0x020, offsetTurn = 0x030, offsetSimple = 0x034,
                      offsetSpare36 = 0x036, offsetBetting = 0x037, offsetSpare38 = 0x038,
                      offsetNames = 0x03c, offsetColours = 0x0ba, offsetOptions = 0x12f,
                      offsetStableSort = 0x6478, offsetDiscipline = 0x6528;

// A format of exactly one int conversion ("%i" or "%d", "%%" allowed).
bool isOneNumberFormat(const char* text) {
    // The text is about to be used as a format with a single int argument, so a second conversion
    // or one of another type would read an argument that was not passed. "Player %i" and "100%%
    // %d" pass; "%s", "%i of %i" and plain text fail, and so does a width such as "%5d".
    int conversions = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        // A lone "%" at the end is refused here too, because p[1] is then the terminator; the scan
        // never steps past it.
        if (p[1] != 'i' && p[1] != 'd') return false;
        ++conversions;
        ++p;
    }
    return conversions == 1;
}

// The option bytes +0x12f..+0x141 in image order; run state (+0x139 ride
// mode) is kept out of the image by a null entry.
std::uint8_t* optionByte(gameSetup& s, std::size_t offset) {
    switch (offset) {
        case 0x12f:
            return &s.spare12f;
        case 0x130:
            return &s.soundOff;
        case 0x131:
            return &s.spare131;
        case 0x132:
            return &s.fieldIndicatorOff;
        case 0x133:
            return &s.vsyncWindowed;
        case 0x134:
            return &s.spare134;
        case 0x135:
            return &s.decimalOdds;
        case 0x136:
            return &s.metric;
        case 0x137:
            return &s.tipsOff;
        case 0x138:
            return &s.weightUnits;
        case 0x13a:
            return &s.winnerAnnounced;
        case 0x13b:
            return &s.difficulty;
        case 0x13c:
            return &s.commentary;
        case 0x13d:
            return &s.keepRaceDetails;
        case 0x13e:
        case 0x13f:
        case 0x140:
        case 0x141:
            // 0x13e is the first alert, so 0x140 gives index 2.
            return &s.diaryAlerts[offset - 0x13e];
        default:
            return nullptr;
    }
}

const std::uint8_t* optionByte(const gameSetup& s, std::size_t offset) {
    // The cast lets both overloads share one switch; the pointer goes back as const, so nothing is
    // written through it.
    return optionByte(const_cast<gameSetup&>(s), offset);
}

void putAt(imageWriter& w, std::size_t offset) {
    // Pads forward with zeros but never moves back: if the writer is already past the offset,
    // nothing happens and the next field lands too late. Fields must therefore be written in
    // ascending order.
    if (w.size() < offset) w.putZeros(offset - w.size());
}

// Returns false so that a failed check can set the message and leave in one statement.
bool refuse(std::string& message, const char* fileName, const char* field, long value) {
    char text[256];
    formatText256(text, "%s: the %s (%ld) is out of range; the file is not used.",
                  fileName ? fileName : "genset.idx", field, value);
    message = text;
    return false;
}

}  // namespace

void setGameSetupDefaults(gameSetup& s) {
    s.schedule = 1;
    s.jumpsRacing = 1;
    s.gameLength = 0;
    s.playerCount = 1;
    s.turnPlayer = 1;
    s.simpleTraining = 1;
    s.spare36 = 0;
    s.bettingGame = 0;
    s.spare38 = 0;
    // The name pattern comes from the text table, so it is checked before use as a format. If it
    // fails the check, it is copied literally and all six players get the same name.
    const char* format = locText(228);
    const bool formatOk = isOneNumberFormat(format);
    for (int p = 0; p < 6; ++p) {
        char name[nameWidth];
        if (formatOk)
            formatTextBounded(name, sizeof name, format, p + 1);
        else
            copyTextBounded(name, sizeof name, format);
        s.playerNames[p] = name;
        s.playerColours[p] = static_cast<std::uint8_t>(p + 1);
    }
    // Clears the whole option range first; the non-zero defaults below must follow, or they would
    // be wiped. With difficulty left at 0, a saved image would be refused on decoding. Ride mode
    // has no entry and keeps its value.
    for (std::size_t o = 0x12f; o <= 0x141; ++o)
        if (std::uint8_t* b = optionByte(s, o)) *b = 0;
    s.difficulty = 2;
    s.commentary = 1;
    s.keepRaceDetails = 1;
    s.diaryAlerts[0] = 1;
    for (std::int32_t& v : s.stableSort) v = 0;
    s.viewDiscipline = 0;
}

// Writes the fields in offset order, with zeros in the gaps. For example, the jumps byte ends at
// 0x005 and putAt fills up to 0x01c before the game length.
std::vector<std::uint8_t> encodeGameSetup(const gameSetup& setup) {
    const gameSetup& s = setup;
    imageWriter w;
    w.putI32(s.schedule);
    w.putU8(s.jumpsRacing);
    putAt(w, offsetGameLength);
    w.putI32(s.gameLength);
    w.putI32(s.playerCount);
    putAt(w, offsetTurn);
    w.putI32(s.turnPlayer);
    w.putU8(s.simpleTraining);
    putAt(w, offsetSpare36);
    w.putU8(s.spare36);
    w.putU8(s.bettingGame);
    w.putI32(s.spare38);
    for (const std::string& name : s.playerNames) w.putFixedText(name.c_str(), nameWidth);
    for (std::uint8_t c : s.playerColours) w.putU8(c);
    putAt(w, offsetOptions);
    for (std::size_t o = 0x12f; o <= 0x141; ++o) {
        const std::uint8_t* b = optionByte(s, o);
        // An offset without a field still takes one byte, so the options after 0x139 keep their
        // places.
        w.putU8(b ? *b : 0);
    }
    putAt(w, offsetStableSort);
    for (std::int32_t v : s.stableSort) w.putI32(v);
    putAt(w, offsetDiscipline);
    w.putI32(s.viewDiscipline);
    // Decoding accepts exactly this size, so the tail is filled out.
    putAt(w, gameSetupImageSize);
    return w.data();
}

bool decodeGameSetup(const std::uint8_t* bytes, std::size_t size, const char* fileName,
                     gameSetup& setup, std::string& message) {
    // This check comes first because every read below uses a fixed offset without testing the
    // length again.
    if (bytes == nullptr || size != gameSetupImageSize)
        return refuse(message, fileName, "file size", static_cast<long>(size));
    // Starting from the caller's setup keeps what the image does not carry, such as ride mode.
    gameSetup s = setup;
    auto i32 = [&](std::size_t offset) {
        std::int32_t v = 0;
        imageReader r(bytes + offset, 4);
        r.getI32(v);
        return v;
    };
    s.schedule = i32(offsetSchedule);
    if (s.schedule < 1 || s.schedule > 3) return refuse(message, fileName, "schedule", s.schedule);
    s.jumpsRacing = bytes[offsetJumps];
    // The stored game length is not taken over; a decoded setup starts at 0.
    s.gameLength = 0;
    s.playerCount = i32(offsetPlayers);
    if (s.playerCount > 6) return refuse(message, fileName, "player count", s.playerCount);
    // Zero or negative counts become 1 instead of being refused. This has to precede the turn
    // check: a stored count of 0 with turn 1 passes, while turn 2 is refused.
    if (s.playerCount < 1) s.playerCount = 1;
    s.turnPlayer = i32(offsetTurn);
    if (s.turnPlayer < 1 || s.turnPlayer > s.playerCount)
        return refuse(message, fileName, "turn player", s.turnPlayer);
    s.simpleTraining = bytes[offsetSimple];
    s.spare36 = bytes[offsetSpare36];
    s.bettingGame = bytes[offsetBetting];
    s.spare38 = i32(offsetSpare38);
    for (int p = 0; p < 6; ++p) {
        const char* name = reinterpret_cast<const char*>(bytes + offsetNames + p * nameWidth);
        // Looks for the ending zero within the 21 bytes, so an unterminated name cannot run into
        // the next field.
        const void* end = std::memchr(name, 0, nameWidth);
        if (end == nullptr) return refuse(message, fileName, "player name without an end", p + 1);
        s.playerNames[p].assign(name, static_cast<const char*>(end));
        std::uint8_t colour = bytes[offsetColours + p];
        if (colour > 10) return refuse(message, fileName, "player colour", colour);
        // Colour 0 means none was stored, and the player's own number is used: the third player
        // gets 3. Values 1 to 10 are kept.
        s.playerColours[p] = colour < 1 ? static_cast<std::uint8_t>(p + 1) : colour;
    }
    for (std::size_t o = 0x12f; o <= 0x141; ++o)
        if (std::uint8_t* b = optionByte(s, o)) *b = bytes[o];
    if (s.difficulty < 1 || s.difficulty > 3)
        return refuse(message, fileName, "difficulty", s.difficulty);
    if (s.weightUnits > 2) return refuse(message, fileName, "weight units", s.weightUnits);
    for (int p = 0; p < 6; ++p) s.stableSort[p] = i32(offsetStableSort + 4 * p);
    s.viewDiscipline = i32(offsetDiscipline);
    if (s.viewDiscipline < 0 || s.viewDiscipline > 1)
        return refuse(message, fileName, "view discipline", s.viewDiscipline);
    setup = std::move(s);
    message.clear();
    return true;
}

namespace {

// Backdrops and corner pictures by screen 0..69.
struct screenPictures {
    // Entries not set below stay null, and the lookup functions turn them into an empty name.
    const char* backdrop[70] = {};
    const char* corner[70] = {};
    screenPictures() {
        auto setBackdrop = [&](int from, int to, const char* name) {
            for (int i = from; i <= to; ++i) backdrop[i] = name;
        };
        setBackdrop(2, 6, "nobuttons_jh.bmp");
        setBackdrop(46, 46, "nobuttons_jh.bmp");
        for (int s : {10, 20, 31}) backdrop[s] = "leftbuttons.bmp";
        // Both ends are inclusive. Screen 35 falls between two ranges and has no backdrop.
        const int plain[][2] = {{13, 19}, {21, 30}, {32, 34}, {36, 43},
                                {47, 50}, {59, 62}, {65, 69}};
        for (const auto& r : plain) setBackdrop(r[0], r[1], "nobuttons.bmp");
        struct cornerRow {
            const char* name;
            std::vector<int> screens;
        };
        const cornerRow corners[] = {
            {"bd_trainermenu.jpg", {10, 16}},
            {"bd_training.jpg", {13}},
            {"bd_finish.jpg", {14, 25, 38, 48, 50}},
            {"bd_race.jpg", {15, 19, 33}},
            {"bd_racecourse.jpg", {17}},
            {"bd_foals.jpg", {18}},
            {"bd_paddock.jpg", {20, 31, 36}},
            {"bd_racehorse.jpg", {21, 49, 59, 60, 61, 62, 65, 66, 67, 68, 69}},
            {"bd_foals1.jpg", {22, 41}},
            {"bd_jockey2.jpg", {23, 24, 37}},
            {"bd_fials.jpg", {26}},
            {"bd_jockey.jpg", {27, 34, 39}},
            {"bd_betshop2.jpg", {28}},
            {"bd_betshop1.jpg", {29}},
            {"bd_result.jpg", {30, 32}},
            {"bd_trophy.jpg", {40, 43}},
            {"bd_horse.jpg", {42, 46, 47}},
        };
        // The table keeps pointers to string literals, which outlive the local rows.
        for (const cornerRow& row : corners)
            for (int s : row.screens) corner[s] = row.name;
    }
};

const screenPictures& pictureTables() {
    // Built on the first call and kept until the program ends, so the names handed out stay valid.
    static const screenPictures tables;
    return tables;
}

}  // namespace

const char* backdropName(screenId screen) {
    // Checked before indexing, since both tables have exactly 70 entries.
    if (screen < 0 || screen >= 70) return "";
    const char* name = pictureTables().backdrop[screen];
    return name ? name : "";
}

const char* cornerPictureName(screenId screen) {
    if (screen < 0 || screen >= 70) return "";
    const char* name = pictureTables().corner[screen];
    return name ? name : "";
}
