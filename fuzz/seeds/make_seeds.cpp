// Writes the seed corpora of the fuzz targets with the game's own writers
// (and a test encoder for atg.dat, which the game never writes):
// make_seeds SOURCE_DIR OUT_DIR writes OUT_DIR/NAME/*. Shipped text seeds are
// cut from the repo's data files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game_interface/game_engine.h"
#include "game_world.h"
#include "gui/screen_setup.h"
#include "horse_world.h"
#include "race_view/race_scene.h"
#include "race_view/waypoints.h"
#include "season/form_book.h"
#include "util/binary_image.h"
#include "world/form_card.h"
#include "world/form_card_list.h"
#include "world/game_lifecycle.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/life_form.h"
#include "world/pedigree_list.h"
#include "world/race_details.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"
#include "world/trainer.h"

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

namespace {

// Set by main before the first put, and absolute, so a later change of working folder doesn't move
// the output.
fs::path outDir;

// Makes the target's folder when needed and replaces a seed of the same name, so the tool can be
// run again over its own output. The stream is a temporary, closed at the end of the statement.
void put(const std::string& target, const std::string& name, const bytes& data) {
    const fs::path dir = outDir / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

// Puts a selector byte ahead of the data, for targets that take several kinds of input: form_card,
// for one, gets 0, 1 and 2 for its three layouts.
bytes prefixed(std::uint8_t first, const bytes& rest) {
    bytes out{first};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The first lines of a shipped file.
bytes headOf(const fs::path& file, int lines) {
    // Binary mode keeps CR LF ends as they are in the file.
    std::ifstream in(file, std::ios::binary);
    bytes out;
    // Lines are counted by their LF, which is kept. A last line without one is still copied whole,
    // and a file that can't be opened gives no bytes. One line of "a\r\nb" gives the three bytes
    // up to the LF.
    for (char c; lines > 0 && in.get(c);) {
        out.push_back(static_cast<std::uint8_t>(c));
        if (c == '\n') --lines;
    }
    return out;
}

// Runner slots count from 1. No horse references are set here; the race file block adds its own
// for the runners it keeps.
raceDetails sampleRace() {
    raceDetails race;
    race.runners = 3;
    race.raceType = 4;
    race.year = 2;
    race.day = 120;
    race.distance = 8;
    race.prize = 5000;
    for (int i = 1; i <= 3; ++i) {
        // The draw runs against the runner numbers: 3, 2, 1 for runners 1, 2, 3.
        race.draw[i] = static_cast<std::uint8_t>(4 - i);
        race.weight[i] = static_cast<std::uint8_t>(120 + i);
        race.price[i] = static_cast<std::uint8_t>(10 + i);
    }
    race.ageFlags[1] = 1;
    race.sexFlags[0] = 1;
    return race;
}

// Different seeds give the blocks different horses under one name. The form card list is present
// but empty, and the pedigree is made only on request.
std::unique_ptr<gc::horse> sampleHorse(int seed, bool withPedigree) {
    auto h = std::make_unique<gc::horse>(seed, 3, 1);
    h->setName("Quiet Harbour");
    std::strcpy(h->formFiguresFlat, "1-23");
    h->officialRating[0] = 88;
    h->addHonour(12, 3, 14, 95000);
    h->pFormCards = std::make_unique<formCardList>();
    if (withPedigree) {
        h->pPedigree = std::make_unique<pedigreeList>();
        // Both passes use g = 1, so the two parents are built from the same seed: 12 and 12 for a
        // horse of seed 11.
        for (int g : {1, 1}) {
            gc::horse parent(seed + g, 0, 1);
            parent.setName("Parent");
            h->pPedigree->addCopy(parent, false);
        }
    }
    return h;
}

// Adds nothing to a life form but its kindName, so saveLifeForm can be run on the common part
// alone, without horse or trainer data round it.
class person : public gc::lifeForm {
  public:
    void kindName(char* buffer, std::size_t size) const override {
        // A size of 0 has to be turned away first, because size - 1 would wrap to a huge unsigned
        // count.
        if (size > 0) std::strncpy(buffer, "Person", size - 1);
    }
};

}  // namespace

// Each block writes the seeds of one target or a few related ones. The block that starts a whole
// game comes last, since it empties the trainer table the earlier blocks share. Wrong arguments
// return 2, a failed export or missing names copy returns 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    // Both paths are made absolute at once, before any game code runs that could change the
    // working folder.
    const fs::path source = fs::absolute(argv[1]);
    outDir = fs::absolute(argv[2]);
    fuzzing::horseWorld();

    {
        imageWriter empty, sample;
        raceDetails().save(empty);
        sampleRace().save(sample);
        put("race_details", "empty", empty.data());
        put("race_details", "three_runners", sample.data());
    }
    {
        // One record is saved twice, so the two seeds differ only by the recorder and its events.
        // The bare image has to be taken before the recorder is attached.
        raceReplayRecord record;
        record.reset(3, 8);
        imageWriter bare;
        record.save(bare);
        put("replay_record", "no_recorder", bare.data());
        record.pRecorder = std::make_unique<raceRecorder>();
        record.pRecorder->reset(2, 1);
        record.pRecorder->addEvent(1, 100, 1, 1, 2, 0, 40);
        record.pRecorder->addEvent(2, 150, 1, -1, 3, 1, 44);
        imageWriter withEvents;
        record.save(withEvents);
        put("replay_record", "two_events", withEvents.data());
    }
    {
        formCard card;
        card.pRaceDetails = std::make_unique<raceDetails>(sampleRace());
        // The first two are swapped, so the order differs from the runner numbers. Slot 0 is left
        // alone.
        card.finishOrder[1] = 2;
        card.finishOrder[2] = 1;
        card.finishOrder[3] = 3;
        card.winnerTimeMs = 97000;
        imageWriter image, book, list;
        card.saveImage(image);
        // The same card goes through save with 0 and with 1, and the leading byte below tells the
        // target which layout follows.
        card.save(book, 0);
        card.save(list, 1);
        put("form_card", "image", prefixed(0, image.data()));
        put("form_card", "book_card", prefixed(1, book.data()));
        put("form_card", "list_card", prefixed(2, list.data()));
    }
    {
        person p;
        p.setName("Ann Example");
        p.age = 40;
        // The first honour has every field filled and the second has no text and mostly zeros, so
        // both states of the optional text reach the file.
        p.honoursList.push_back({3, 2, 1, 14, 95000, std::string("Grey Lady"), 5, 2});
        p.honoursList.push_back({7, 1, 0, 0, 0, std::nullopt, 0, 0});
        imageWriter out;
        p.saveLifeForm(out);
        put("life_form", "two_honours", out.data());
    }
    {
        imageWriter plain, bred;
        // The flag given to saveHorse goes with the horse: false for the one built without a
        // pedigree, true for the one with it.
        sampleHorse(10, false)->saveHorse(plain, false);
        sampleHorse(11, true)->saveHorse(bred, true);
        put("horse_block", "plain", plain.data());
        put("horse_block", "pedigree", bred.data());
    }
    {
        // The owner's name is a global, so it is set before exportHorse is called.
        gc::exportOwnerName = "Owner Name";
        const std::uint8_t block[4] = {1, 2, 3, 4};
        // The export needs a real file, so it goes to a temporary one directly in outDir. That
        // folder exists by now because the put calls above created it.
        const fs::path file = outDir / "horse.hrs.tmp-seed";
        sampleHorse(12, true)->exportHorse(file.c_str(), "Screen text", block, 4, 77, 1, 2);
        std::ifstream in(file, std::ios::binary);
        // The extra brackets round the first iterator stop this from being parsed as a function
        // declaration.
        const bytes exported((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
        fs::remove(file);
        // The exported bytes are the same in both seeds; only the leading byte differs.
        put("horse_file", "as_written", prefixed(0, exported));
        put("horse_file", "mended", prefixed(1, exported));
    }
    {
        auto t = gc::trainer::makePlayer(1000);
        t->setName("Player One");
        imageWriter out;
        t->saveTrainer(out);
        put("trainer_block", "player", out.data());
    }
    {
        // atg.dat: for each of the four lists a count, then per entry a
        // 60-byte header and a horse block.
        imageWriter out;
        // The counts come to 2, 0, 0 and 1, so the file has a list of several, two empty lists
        // that are a bare count, and a list of one.
        for (int list = 0; list < 4; ++list) {
            const int count = list == 0 ? 2 : list == 3 ? 1 : 0;
            out.putI32(count);
            for (int n = 0; n < count; ++n) {
                out.putFixedText("Caption", 12);
                out.putI32(n + 1);
                out.putFixedText("Second", 31);
                out.putU8(1);
                out.putU8(7);
                out.putZeros(3);
                out.putI32(-3);
                out.putU8(9);
                out.putZeros(3);
                out.putU32(0);
                // The horse seeds come to 20 and 21 in the first list and 23 in the last, so no
                // two entries share one.
                sampleHorse(20 + n + list, false)->saveHorse(out, false);
            }
        }
        put("saved_horse_tables", "three_horses", out.data());
    }
    {
        gameSetup setup;
        setGameSetupDefaults(setup);
        put("game_setup", "defaults", encodeGameSetup(setup));
        // Changed on top of the defaults, so the second seed differs from the first in these two
        // fields alone.
        setup.playerCount = 3;
        setup.schedule = 2;
        put("game_setup", "three_players", encodeGameSetup(setup));
    }
    {
        // Course 1's line, with the first distance range it parses under.
        const bytes line = headOf(source / "data/1/wp/1.txt", 1);
        // The line end is stripped so that the parser below and the seed both get the bare text.
        std::string text(line.begin(), line.end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        for (int jumps = 0; jumps < 2; ++jumps) {
            // The lower distance is raised from 1 with the upper held at 36, and the first one
            // accepted is written. If 1 to 7 were refused and 8 parsed, the seed would carry 8. If
            // none parsed, no seed would be written for that kind of racing.
            for (int lo = 1; lo <= 36; ++lo) {
                courseWaypoints out;
                std::string error;
                if (!parseWaypointLine(text, jumps != 0, false, lo, 36, out, error)) continue;
                // The three leading bytes are the jumps flag and the two distances just passed to
                // the parser, so the target can repeat a call known to succeed.
                bytes seed{static_cast<std::uint8_t>(jumps), static_cast<std::uint8_t>(lo), 36};
                seed.insert(seed.end(), text.begin(), text.end());
                put("waypoints", jumps ? "course1_jumps" : "course1", seed);
                break;
            }
        }
    }
    {
        // A font of the game (made by the build's font maker) pointed at the
        // target's sheet, and a hand-made one with odd and bad letter lines.
        bytes font = headOf(source / "build/dev/fonts/arial18.fnt", 100000);
        std::string text(font.begin(), font.end());
        const std::size_t at = text.find("Bitmap");
        // The replaced stretch stops just short of the LF, so the old CR goes with it and the new
        // text brings its own. The LF stays in place.
        if (at != std::string::npos)
            text.replace(at, text.find('\n', at) - at, "Bitmap = sheet.png\r");
        put("bitmap_font", "arial18", bytes(text.begin(), text.end()));
        // The letters come both as hex codes and in quotes. The odd lines have spaces round the
        // commas, an LF with no CR, the code 1F4 (500, past one byte), a width of -2, and a last
        // line that breaks off after its opening quote.
        const std::string handMade =
            "[HGEFONT]\r\n\r\nBitmap = sheet.png\r\nChar = 41, 0, 0, 8, 12, 1, 2\r\n"
            "Char = \"?\" , 18 , 0 , 5 , 12 , 0 , 0\r\nChar = \"W\", 24, 0, 20, 16, 0, 0\n"
            "Char = 1F4, 0, 0, 2, 2, 0, 0\r\nChar = \"E\", 0, 0, -2, 2, 0, 0\r\nChar = \"\r\n";
        put("bitmap_font", "hand_made", bytes(handMade.begin(), handMade.end()));
    }
    {
        // The offset tables, from a test encoder: small offsets in file order.
        imageWriter nose, spots;
        // The first byte tells the target which table follows: 0 for nose, 1 for spots.
        nose.putU8(0);
        spots.putU8(1);
        // The table sizes are in bytes, so a quarter of each is the count of 32-bit values. The
        // nose offsets cycle from -6 to 6, starting again at k = 13, and the spots from -14 to 14,
        // starting again at k = 29.
        for (int k = 0; k < noseTableBytes / 4; ++k) nose.putI32(k % 13 - 6);
        for (int k = 0; k < spotTableBytes / 4; ++k) spots.putI32(k % 29 - 14);
        put("offset_tables", "nose", nose.data());
        put("offset_tables", "spots", spots.data());
    }
    {
        const bytes stables = headOf(source / "data/1/stables.dat", 12);
        const bytes courses = headOf(source / "data/1/courses.dat", 12);
        // The same twelve lines go in under four modes, so those seeds differ in their first byte
        // alone.
        for (std::uint8_t mode : {0, 8, 2, 4})
            put("data_file_reader", "stables_" + std::to_string(mode), prefixed(mode, stables));
        put("data_file_reader", "courses_fields", prefixed(4, courses));
        put("translations", "head", headOf(source / "data/translat_1.dat", 40));
        put("gui_texts", "head", headOf(source / "data/gui_trans.gui", 40));
        {
            // A league race's notes: a line a runner, one over the kept
            // length, one more line than is kept, CR LF and LF ends.
            std::string notes;
            for (int n = 1; n <= 31; ++n)
                notes += (n == 3 ? std::string(300, 'x') : "Runner " + std::to_string(n) + " likes it soft") +
                         (n % 2 ? "\r\n" : "\n");
            put("race_notes", "lines", bytes(notes.begin(), notes.end()));
        }
        put("feature_files", "tipsters", prefixed(1, headOf(source / "data/1/tipsters_uk.dat", 40)));
        put("feature_files", "showcases", prefixed(0, headOf(source / "data/1/showcases.dat", 60)));
    }
    {
        // Whole shipped files, so that the loaders get past every count.
        auto whole = [&](const char* file) { return headOf(source / "data/1" / file, 1 << 30); };
        // The leading byte, 0 to 4, picks the loader. jockeys.dat goes in twice, as the shipped
        // file under 3 and as an edited copy under 4.
        put("people_files", "stables", prefixed(0, whole("stables.dat")));
        put("people_files", "trainers", prefixed(1, whole("trainers.dat")));
        put("people_files", "trainers_j", prefixed(2, whole("trainers_j.dat")));
        put("people_files", "jockeys", prefixed(3, whole("jockeys.dat")));
        put("people_files", "jockeys_edited", prefixed(4, whole("jockeys.dat")));
        // An edited copy whose jockeys are all home flat riders: more
        // apprentices than trainers to take them.
        std::string allHome = "NAT:uk\r\n";
        // A rider takes two lines, the name and then the figures, so the 245 riders after the NAT
        // line make 491 lines in all.
        for (int i = 1; i <= 245; ++i) allHome += "Rider " + std::to_string(i) + "\r\n8,4\r\n";
        put("people_files", "jockeys_all_apprentices",
            prefixed(4, bytes(allHome.begin(), allHome.end())));
        put("display_mode", "windowed", bytes{0});
        put("display_mode", "full_screen", bytes{1});
        put("tips", "shipped", headOf(source / "data/tips.gui", 1 << 30));
        // A short page and one whose body is laid out line by line.
        for (const char* page : {"10", "49"})
            put("help_pages", page,
                headOf(source / "data/1/h" / (std::string(page) + ".txt"), 1 << 30));
        put("horse_names", "horses", prefixed(0, whole("horses.dat")));
        // One file under two leading bytes, once for loading the courses and once for counting
        // them.
        put("courses", "load", prefixed(0, whole("courses.dat")));
        put("courses", "count", prefixed(1, whole("courses.dat")));
    }
    {
        // A race file exported by the game from a card of two runners, and
        // the same with a comment (the game writes none; a test encoder adds
        // it as the file's own layout has it: length, then the text).
        theWorld.trainers.clear();  // the game builds its own table
        gameEngine* g = fuzzing::runningGame();
        auto card = std::make_unique<formCard>();
        card->pRaceDetails = std::make_unique<raceDetails>(sampleRace());
        // sampleRace fills three runners. Lowering the count leaves the third one's draw, weight
        // and price in their slots, beyond the runners in use.
        card->pRaceDetails->runners = 2;
        card->schedule = 1;
        for (int k = 1; k <= 2; ++k) {
            // These point at horses of the world, so the running game has to be there before the
            // card is filled.
            card->pRaceDetails->pHorseRef[k] = theWorld.horses[static_cast<std::size_t>(k)];
            card->trainerIds[k] = k;
            card->nameRefs[k] = k;
            card->finishOrder[k] = k;
        }
        raceReplayRecord detail;
        // Two runners and 8 furlongs, to agree with the card.
        detail.reset(2, 8);
        // The card is handed over here and can't be used afterwards. It has to be in the book
        // before the export, which is given only a file name.
        theFormBook.commitFirstCard(std::move(card), detail);
        const fs::path file = outDir / "race.rac.tmp-seed";
        if (g->exportRaceFile(file.c_str())) {
            std::ifstream in(file, std::ios::binary);
            bytes exported((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            fs::remove(file);
            put("race_file", "exported", exported);
            const std::string comment = "A fine race";
            // The comment's length sits in bytes 8 to 11. The first 8 bytes are kept, a new length
            // of 11 and the 11 letters follow, and the rest is taken from byte 12, so the result
            // is 11 bytes longer than the export.
            bytes withComment(exported.begin(), exported.begin() + 8);
            imageWriter length;
            length.putI32(static_cast<std::int32_t>(comment.size()));
            // Both iterators must come from one buffer, so this relies on data() returning a
            // reference, not a fresh copy.
            withComment.insert(withComment.end(), length.data().begin(), length.data().end());
            withComment.insert(withComment.end(), comment.begin(), comment.end());
            withComment.insert(withComment.end(), exported.begin() + 12, exported.end());
            put("race_file", "with_comment", withComment);
            // The edited-names copy the first load of the game left behind.
            const bytes names = headOf(
                fs::path(theGameOptions.userFolder) / "data/1/edited names/trainers.txt", 100000);
            // headOf gives no bytes for a file that isn't there, so this catches a missing copy as
            // well as an empty one.
            if (names.empty()) {
                std::fprintf(stderr, "no edited-names copy\n");
                return 1;
            }
            put("edited_names", "as_copied", names);
            // The game is taken down only after the export and the names copy have both been read.
            destroyGame();
        } else {
            std::fprintf(stderr, "race file export failed\n");
            return 1;
        }
    }
    return 0;
}
