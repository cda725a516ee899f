#pragma once
// The horse names of a world: name n in slot n (1..10326). Slots 1..2400 name
// the loaded horses; the other numbers wait in a queue from which every newly
// generated horse takes its name, and a replaced horse's name goes back to
// the end of the queue.

#include <array>
#include <cstddef>
#include <string>

class nameStore {
public:
    static constexpr int nameCount = 10326;
    static constexpr int queueCapacity = 7926;

    // The text of name n, empty for a number out of range or a free slot.
    const char* name(int n) const;
    // Replaces name n in place (a player renames a horse); false out of range.
    bool setName(int n, const char* text);
    void freeNames();

    // Appends a number at the back of the queue; false when it is full.
    bool appendFree(int number);
    void emptyQueue() { head = 0, queued = 0; }
    int queueCount() const { return queued; }
    // Position 1 is the head; 0 for a position out of range.
    int queuedAt(int position) const;

    // Moves the head to the back while a player's horse bears its name.
    void skipPlayerHeldNames();
    // Issues the head's name (its text into buffer when given, of capacity
    // size), and puts released at the back of the queue.
    void nextFreeName(char* buffer, std::size_t size, int& number, int released);

private:
    void rotateHead();

    std::array<std::string, nameCount + 1> names;
    std::array<int, queueCapacity> queue{};
    int head = 0;
    int queued = 0;
};

extern nameStore theNameStore;

// Set when the file ".\who" could be opened while the horses were loaded.
extern unsigned char whoFlag;

// Reads the schedule's horse names and builds horses 1..2400.
void horseInit(int variationFlag);
