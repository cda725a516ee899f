/*
 * Holds what jockeys, trainers and horses share, a name, an age, identifying numbers and a list of
 * honours, and moves it to and from a saved image. saveLifeForm and loadLifeForm have to agree
 * field by field, since the image carries no labels. Loading reads and checks everything into
 * locals first and changes the object only at the end, so a false result leaves it as it was.
 */
#include "world/life_form.h"

#include <cstring>

#include "util/random.h"
#include "util/binary_image.h"

namespace gc {

lifeForm::lifeForm() : age(25 + randomInt(70)) {}

// An over-long name is refused and the old one stays. An empty one turns into "-" and sets the age
// to 0 unless keepEmpty is set.
bool lifeForm::setName(const char* text, bool keepEmpty) {
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length > maxNameLength) return false;
    storedName.reset();
    if (length == 0) {
        if (!keepEmpty) {
            storedName.emplace(1, '-');
            age = 0;
        }
        return true;
    }
    storedName = std::string(text, length);
    return true;
}

void lifeForm::setAge(int newAge) {
    age = (newAge >= 0 && newAge <= maxAge) ? newAge : 0;
}

bool lifeForm::setNationality(std::uint32_t code) {
    if (code > maxNationality) return false;
    nationality = code;
    return true;
}

// Counts back from the end of the list, starting at 1: of five honours, 1 is index 4 and 5 is
// index 0.
honourRecord* lifeForm::honourFromNewest(int n) {
    if (n <= 0 || n > honoursCount()) return nullptr;
    return &honoursList[honoursList.size() - static_cast<std::size_t>(n)];
}

const honourRecord* lifeForm::honourFromNewest(int n) const {
    return const_cast<lifeForm*>(this)->honourFromNewest(n);
}

void lifeForm::clearHonours(bool /*keepTexts*/) {
    honoursList.clear();
}

// Only name and honours are taken over; age, id, seed and nationality stay the target's own.
void lifeForm::copyFrom(const lifeForm& source) {
    storedName = source.storedName;
    honoursList = source.honoursList;
}

void lifeForm::saveLifeForm(imageWriter& out, const char* nameOverride) const {
    out.putFixedText(nameOverride != nullptr ? nameOverride : name(), storedNameSize);
    out.putI32(age);
    out.putI32(id);
    out.putI32(seed);
    out.putU32(nationality);
    out.putI32(honoursCount());
    for (const honourRecord& h : honoursList) {
        out.putI32(h.kind);
        out.putI32(h.season);
        out.putI32(h.value1);
        out.putI32(h.value2);
        out.putI32(h.value3);
        out.putI32(0);  // the text travels after the record
        out.putI32(h.horseRef);
        out.putI32(h.horseSerial);
        // The length includes the closing NUL, so a text "Cup" is stored as 4 and an empty text as
        // 1, which keeps it apart from 0 for no text.
        if (h.text) {
            out.putI32(static_cast<std::int32_t>(h.text->size() + 1));
            out.putBytes(h.text->c_str(), h.text->size() + 1);
        } else {
            out.putI32(0);
        }
    }
}

bool lifeForm::loadLifeForm(imageReader& in) {
    std::string storedText;
    std::int32_t newAge = 0;
    std::int32_t newId = 0;
    std::int32_t newSeed = 0;
    std::uint32_t newNationality = 0;
    std::int32_t count = 0;
    if (!in.getFixedText(storedText, storedNameSize, maxNameLength) || !in.getI32(newAge) ||
        !in.getI32(newId) || !in.getI32(newSeed) || !in.getU32(newNationality) ||
        !in.getI32(count)) {
        return false;
    }
    // Dividing the remaining bytes by the record size bounds count before the vector is allocated,
    // so a damaged count cannot ask for more records than the data could hold.
    if (newAge < 0 || newAge > maxAge || newNationality > maxNationality || count < 0 ||
        static_cast<std::size_t>(count) > in.remaining() / storedHonourSize) {
        return false;
    }
    std::vector<honourRecord> honours(static_cast<std::size_t>(count));
    for (honourRecord& h : honours) {
        std::int32_t textSlot = 0;
        std::int32_t textLength = 0;
        if (!in.getI32(h.kind) || !in.getI32(h.season) || !in.getI32(h.value1) ||
            !in.getI32(h.value2) || !in.getI32(h.value3) || !in.getI32(textSlot) ||
            !in.getI32(h.horseRef) || !in.getI32(h.horseSerial) || !in.getI32(textLength)) {
            return false;
        }
        if (textLength < 0 || static_cast<std::size_t>(textLength) > in.remaining()) return false;
        if (textLength > 0) {
            std::string text;
            // The stored text ends at its first NUL; the last byte is one.
            if (!in.getFixedText(text, static_cast<std::size_t>(textLength),
                                 static_cast<std::size_t>(textLength) - 1)) {
                return false;
            }
            h.text = std::move(text);
        }
    }
    // The name goes first because setName zeroes the age when the name is empty; the stored age
    // then replaces it.
    setName(storedText.c_str(), false);
    age = newAge;
    id = newId;
    seed = newSeed;
    nationality = newNationality;
    honoursList = std::move(honours);
    return true;
}

}  // namespace gc
