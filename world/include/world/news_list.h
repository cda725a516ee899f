#pragma once
// The dated news the news screen shows: at most 100 items, the oldest
// dropped first, and forgotten ten days after their date. Each composer
// builds an item's subject and body from numbered game texts.

#include <memory>
#include <optional>
#include <string>

struct formCard;
struct raceDetails;
struct meeting;
class stable;

namespace gc {
class horse;
class lifeForm;
class trainer;
}  // namespace gc

struct newsItem {
    int day = 0;  // the running day number it is dated
    std::optional<std::string> subject;
    std::optional<std::string> body;
    int objectId = 0;
    int type = 0;
    int ref1 = 0;
    int ref2 = 0;
    int ref3 = 0;
};

class newsList {
public:
    static constexpr int capacity = 100;
    static constexpr int keepDays = 10;

    newsList() = default;
    newsList(const newsList&) = delete;
    newsList& operator=(const newsList&) = delete;

    void clear();
    // Returns the new count; the oldest item goes when the list is full.
    int addNews(const char* subject, const char* body, int type, int objectId, int ref1, int ref2,
                int ref3, bool nextDay);
    // Drops the leading items dated ten or more days before today.
    void purgeOldNews();
    void freeItemTexts(int n);

    int getCount() const { return count; }
    // An n outside 1..count gives an empty text; a freed text gives null.
    const char* getSubject(int n, int& day) const;
    const char* getBody(int n, int& objectId, unsigned char& type) const;
    int getValue(int n, int k) const;
    const newsItem* item(int n) const { return n >= 1 && n <= count ? items[n].get() : nullptr; }

    static void findFavourites(const raceDetails& race, int& first, int& second, int& price);

    // The composers; each answers whether it posted an item.
    bool addWithdrawalNews(const gc::horse& h, int priceIndex, bool flag, const raceDetails& race,
                           int ref1, int ref2, int ref3);
    bool addShowcaseEntryNews(const gc::horse& h, const raceDetails& race, int ref1, int ref2,
                              int ref3, int runner);
    bool addPriceMoveNews(const raceDetails& race, int ref1, int ref2, int ref3);
    bool addHorseSoldNews(const gc::horse& h, const gc::trainer* seller, const gc::trainer* buyer,
                          long long price);
    bool addShowcaseResultNews(const formCard& card);
    // kind 6 a jockey, 7 a trainer, 8 a horse.
    bool addFeatureNews(const gc::lifeForm& object, int kind, int discipline);
    bool addRunnerReport(const formCard& card, int runner, int a, int b, int c);
    bool addStableEventNews(const stable& yard);
    bool addInjuryNews(const gc::horse& h, const raceDetails* race, const meeting* m);
    bool addShowcaseDeclarationNews(const raceDetails& race, int ref1, int ref2, int ref3);
    bool addInquiryNews(const formCard& card, const formCard& previous, int a, int b, int c);
    bool addIncidentNews(const formCard& card, const gc::horse& winner, const gc::horse& other,
                         const meeting& m, int kind);
    bool addPenaltyNews(const gc::trainer& t, long long amount, int days);
    bool addHorseLostNews(const gc::horse& h, const meeting& m);

private:
    int count = 0;
    std::unique_ptr<newsItem> items[capacity + 1];
};

extern newsList theNewsList;
