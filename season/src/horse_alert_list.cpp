/*
 * Hands out alert rows and horse ids by numbers that start at 1, and answers null or 0 for a
 * number out of range.
 */
#include "season/horse_alert_list.h"

horseAlertList theHorseAlertList;

void horseAlertList::clear() {
    for (int n = 0; n <= rowCount && n < static_cast<int>(rows.size()); ++n) rows[n] = row{};
    rowCount = 0;
    horseCount = 0;
    horseIds.clear();
}

const char* horseAlertList::getRow(int n, int values[3], std::uint8_t bytes[2]) const {
    if (n < 1 || n > rowCount || n >= static_cast<int>(rows.size())) return nullptr;
    const row& r = rows[n];
    for (int k = 0; k < 3; ++k) values[k] = r.values[k];
    bytes[0] = r.bytes[0];
    bytes[1] = r.bytes[1];
    return r.text ? r.text->c_str() : "";
}

int horseAlertList::horseId(int n) const {
    if (n < 1 || n > horseCount || n > static_cast<int>(horseIds.size())) return 0;
    // Ids fill their list from index 0, whereas rows are stored at their own number.
    return horseIds[n - 1];
}
