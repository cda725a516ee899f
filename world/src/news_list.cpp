/*
 * Keeps dated news in slots 1 to count, in the order added. addNews drops the front item when the
 * list is full and purgeOldNews trims the front by age. Both renumber what remains, so a slot
 * number holds only until the next such change.
 */
#include "world/news_list.h"

#include "world/game_world.h"

newsList theNewsList;

void newsList::clear() {
    for (auto& slot : items) slot.reset();
    count = 0;
}

int newsList::addNews(const char* subject, const char* body, int type, int objectId, int ref1,
                      int ref2, int ref3, bool nextDay) {
    if (count == capacity) {
        // Slot 2 moves into 1, 3 into 2 and so on, which frees the front item and leaves slot
        // count empty for the new one.
        for (int n = 1; n < capacity; ++n) items[n] = std::move(items[n + 1]);
    } else {
        ++count;
    }
    auto item = std::make_unique<newsItem>();
    item->day = theWorld.today + (nextDay ? 1 : 0);
    if (subject != nullptr) item->subject = subject;
    if (body != nullptr) item->body = body;
    item->objectId = objectId;
    item->type = type;
    item->ref1 = ref1;
    item->ref2 = ref2;
    item->ref3 = ref3;
    items[count] = std::move(item);
    return count;
}

// Stops at the first recent item, so an older one behind it stays. With count 5 and old 2, items 3
// to 5 move to slots 1 to 3 and slots 4 and 5 become null.
void newsList::purgeOldNews() {
    int old = 0;
    while (old < count && items[old + 1]->day <= theWorld.today - keepDays) ++old;
    if (old == 0) return;
    for (int n = 1; n <= count; ++n) items[n] = n + old <= count ? std::move(items[n + old]) : nullptr;
    count -= old;
}

void newsList::freeItemTexts(int n) {
    if (n < 1 || n > count) return;
    items[n]->subject.reset();
    items[n]->body.reset();
}

// An unknown slot gives "" and leaves day untouched; null means the item exists without a subject,
// as after freeItemTexts.
const char* newsList::getSubject(int n, int& day) const {
    const newsItem* i = item(n);
    if (i == nullptr) return "";
    day = i->day;
    return i->subject ? i->subject->c_str() : nullptr;
}

const char* newsList::getBody(int n, int& objectId, unsigned char& type) const {
    const newsItem* i = item(n);
    if (i == nullptr) return "";
    objectId = i->objectId;
    type = static_cast<unsigned char>(i->type & 0xff);
    return i->body ? i->body->c_str() : nullptr;
}

int newsList::getValue(int n, int k) const {
    const newsItem* i = item(n);
    if (i == nullptr) return 0;
    return k == 1 ? i->ref1 : k == 2 ? i->ref2 : k == 3 ? i->ref3 : 0;
}
