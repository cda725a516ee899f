#pragma once
// The base of every person and animal of the racing world: name, age,
// reference number, seed, nationality and the list of big-race honours, with
// the save block every subclass writes first in its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class imageReader;
class imageWriter;

namespace gc {

// One big-race win. For a horse `kind` is the showcase race number and the
// three values are going, runners and winner's time; a jockey's honour keeps
// the horse's name in `text` and the horse in horseRef/horseSerial.
struct honourRecord {
    std::int32_t kind = 0;
    std::int32_t season = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::optional<std::string> text;
    std::int32_t horseRef = 0;
    std::int32_t horseSerial = 0;
};

class lifeForm {
  public:
    static constexpr std::size_t maxNameLength = 30;
    static constexpr int maxAge = 999;
    static constexpr std::uint32_t maxNationality = 8;
    // Bytes of a stored honour before its text: eight 32-bit fields and the
    // text length.
    static constexpr std::size_t storedHonourSize = 36;
    static constexpr std::size_t storedNameSize = 31;

    // Draws the age 25..94; everything else starts empty.
    lifeForm();
    virtual ~lifeForm() = default;
    lifeForm(const lifeForm&) = delete;
    lifeForm& operator=(const lifeForm&) = delete;

    // The five operations of every kind, in this order.
    // A text over 30 characters is refused. An empty (or null) text blanks the
    // object (name "-", age 0) unless keepEmpty is set, which leaves no name.
    virtual bool setName(const char* text, bool keepEmpty = false);
    virtual bool isBlank() const { return age == 0; }
    // Ages outside 0..999 become 0.
    virtual void setAge(int newAge);
    // Writes the kind's name ("Racehorse", "Jockey" ...) into buffer.
    virtual void kindName(char* buffer, std::size_t size) const = 0;
    virtual void ageOneYear() { age += 1; }

    // The name, or "" before the first setName (and after freeName).
    const char* name() const { return storedName ? storedName->c_str() : ""; }
    bool hasName() const { return storedName.has_value(); }
    void freeName() { storedName.reset(); }

    // False, changing nothing, for codes above 8.
    bool setNationality(std::uint32_t code);
    bool isForeign() const { return nationality != 0; }
    bool isHomeNational() const { return nationality == 0; }

    int honoursCount() const { return static_cast<int>(honoursList.size()); }
    // n = 1 is the newest honour, n = count the oldest; null outside 1..count.
    honourRecord* honourFromNewest(int n);
    const honourRecord* honourFromNewest(int n) const;
    // keepTexts only mattered when texts were shared raw blocks; each record
    // owns its text here, so both forms simply empty the list.
    void clearHonours(bool keepTexts);

    // Copies the name and the honours (each with its own text); age, id, seed
    // and nationality stay as they are.
    void copyFrom(const lifeForm& source);

    // Appends the save block; nameOverride, when given, is stored in place of
    // the name.
    void saveLifeForm(imageWriter& out, const char* nameOverride = nullptr) const;
    // Reads a save block. A block that is short, holds counts that run past
    // its end or a field out of range is refused: false, nothing changed.
    bool loadLifeForm(imageReader& in);

    std::int32_t age = 0;
    std::int32_t id = 0;
    std::int32_t seed = 0;
    std::uint32_t nationality = 0;
    std::vector<honourRecord> honoursList;

  private:
    std::optional<std::string> storedName;
};

}  // namespace gc
