/*
 * Checks the order rows take after a sort and the sort state the table keeps. The state is one
 * number, direction times 10000 plus column, with 1 for ascending and 2 for descending, so 20003
 * is column 3 descending. The tests sort through restoreSort, through sortAscendingFixed or
 * through header clicks sent as frames, and read the outcome mainly with keys(), which lists the
 * original row number of each row in its new place. Row 0 is the header and takes no part in the
 * sorting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"

namespace {

// A cell as a test fills it: a text, a number, an image with a text, or empty.
struct cellValue {
    enum kind { text, number, imageAndText, empty } how;
    // Numbers are held as digits too. columnOf turns them back with std::stoi, which throws on a
    // text that does not start with a number, so number and image cells need one that does.
    std::string value;
};

cellValue t(const char* v) {
    return {cellValue::text, v};
}
cellValue n(const char* v) {
    return {cellValue::number, v};
}
cellValue i(const char* v) {
    return {cellValue::imageAndText, v};
}
cellValue e() {
    return {cellValue::empty, ""};
}

class tableSortTest : public tableTest {
  protected:
    // One column of values in rows 1..n; column 2 holds each row's key as text.
    std::unique_ptr<guiTable> columnOf(const std::vector<cellValue>& cells) {
        auto table = makeTable(static_cast<std::int32_t>(cells.size()), 2);
        table->setCellText(0, 1, "HEAD");
        for (size_t r = 0; r < cells.size(); ++r) {
            // The vector counts from 0 but the rows from 1, as row 0 is the header. An empty value
            // matches none of the conditions below, which leaves its cell unset.
            const std::int32_t row = static_cast<std::int32_t>(r + 1);
            const cellValue& c = cells[r];
            if (c.how == cellValue::number) table->setCellNumber(row, 1, std::stoi(c.value));
            if (c.how == cellValue::text) table->setCellText(row, 1, c.value.c_str());
            if (c.how == cellValue::imageAndText) {
                // The cell is set as a number first, so it is the image that makes the column
                // text: "10", "9", "100" then sort as "10", "100", "9", which is keys 1, 3, 2.
                table->setCellNumber(row, 1, std::stoi(c.value));
                table->addCellImage(badgeFile, row, 1, false, 0);
            }
        }
        return table;
    }
    // The keys of rows 1..n in their order.
    static std::vector<std::int32_t> keys(const guiTable& table) {
        std::vector<std::int32_t> result;
        for (std::int32_t r = 1; r <= table.rowCount(); ++r) result.push_back(table.rowKey(r));
        return result;
    }
};

TEST_F(tableSortTest, SortsAsTheCasesSay) {
    struct sortCase {
        const char* what;
        std::vector<cellValue> cells;
        std::int32_t direction;
        std::vector<std::int32_t> keys;
    };
    // Ties keep their order in both directions, so a descending result is not the ascending one
    // reversed: 5, 3, 5, 3, 5 gives 1, 3, 5, 2, 4 and not 5, 3, 1, 4, 2. The empty cell holds row
    // 3 while the rows on either side sort apart: 9, 4 becomes 4, 9 and 7, 1 becomes 1, 7. Byte
    // 0xA3 comes after "b", so bytes compare as unsigned.
    const sortCase cases[] = {
        {"numbers as numbers", {n("10"), n("9"), n("100"), n("-3")}, 1, {4, 2, 1, 3}},
        {"numbers descending", {n("10"), n("9"), n("100"), n("-3")}, 2, {3, 1, 2, 4}},
        {"one cell set as text makes the column text", {n("10"), t("9"), n("100")}, 1, {1, 3, 2}},
        {"an image makes the column text", {n("10"), i("9"), n("100")}, 1, {1, 3, 2}},
        {"ties keep their order ascending",
         {n("5"), n("3"), n("5"), n("3"), n("5")},
         1,
         {2, 4, 1, 3, 5}},
        {"ties keep their order descending",
         {n("5"), n("3"), n("5"), n("3"), n("5")},
         2,
         {1, 3, 5, 2, 4}},
        {"an empty cell stays and splits",
         {n("9"), n("4"), e(), n("7"), n("1")},
         1,
         {2, 1, 3, 5, 4}},
        {"texts compare byte by byte, shorter first",
         {t("b"), t("B"), t("ab"), t("a"),
          t("\xA3"
            "1")},
         1,
         {2, 4, 3, 1, 5}},
        {"two rows sort", {n("2"), n("1")}, 1, {2, 1}},
        {"one row never sorts", {n("2")}, 1, {1}},
    };
    for (const sortCase& c : cases) {
        auto table = columnOf(c.cells);
        table->restoreSort(c.direction * 10000 + 1);
        EXPECT_EQ(keys(*table), c.keys) << c.what;
        EXPECT_STREQ(table->cellText(0, 1), "HEAD") << c.what;
        EXPECT_EQ(table->rowKey(0), 0) << c.what;
    }
}

TEST_F(tableSortTest, AColumnSortsByItsSortKeyColumnAndKeysFollowTheirRows) {
    auto table = makeTable(3, 3);
    const char* names[] = {"", "Cc", "Aa", "Bb"};
    const int ratings[] = {0, 30, 10, 20};
    for (int r = 1; r <= 3; ++r) {
        table->setCellText(r, 1, names[r]);
        table->setCellNumber(r, 3, ratings[r]);
    }
    // The 3 makes column 1 sort by the values in column 3. The sort state still names column 1,
    // the column that was asked for.
    table->setColumn(1, 50, 0xFFFFFFFF, false, true, 0, 3, false);
    table->restoreSort(20001);  // descending by column 3
    EXPECT_STREQ(table->cellText(1, 1), "Cc");
    EXPECT_STREQ(table->cellText(2, 1), "Bb");
    EXPECT_STREQ(table->cellText(3, 1), "Aa");
    EXPECT_EQ(table->findRowByKey(2), 3);  // "Aa" was row 2
    EXPECT_EQ(table->findRowByKey(3), 2);
    EXPECT_EQ(table->sortState(), 20001);
}

TEST_F(tableSortTest, RestoreSortIgnoresBadStatesAndSortsOnlyAValidColumn) {
    auto table = columnOf({n("3"), n("1"), n("2")});
    // There is no direction 3, so the whole state is refused and the stored one stays 0; the same
    // goes for 0 and for a negative state.
    table->restoreSort(30005);
    EXPECT_EQ(table->sortState(), 0);
    table->restoreSort(0);
    table->restoreSort(-10001);
    EXPECT_EQ(table->sortState(), 0);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{1, 2, 3}));
    table->restoreSort(10000);  // a direction, no column
    EXPECT_EQ(table->sortDirection(), 1);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{1, 2, 3}));
    table->restoreSort(10003);  // column 3 is not a column of this table
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{1, 2, 3}));
    table->restoreSort(10001);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(table->sortState(), 10001);

    auto wider = makeTable(3, 3);
    for (int r = 1; r <= 3; ++r) wider->setCellNumber(r, 3, 4 - r);
    wider->restoreSort(10003);
    EXPECT_EQ(keys(*wider), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(wider->sortState(), 10003);
}

TEST_F(tableSortTest, TheFixedAscendingSortLeavesNoHeaderSortable) {
    auto table = columnOf({n("3"), n("1"), n("2")});
    table->setColumn(1, 50, 0xFFFFFFFF, false, true, 0, 0, false);
    table->setColumn(2, 50, 0xFFFFFFFF, false, true, 0, 0, false);
    // Both columns were made sortable just above, so the two checks on sortable show the effect of
    // this call. It reaches column 2 as well, though the rows are sorted by column 1.
    table->sortAscendingFixed(1);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_FALSE(table->sortable(1));
    EXPECT_FALSE(table->sortable(2));
}

// Header clicks through the mouse pass (the header band lies 20 above the rows).
TEST_F(tableSortTest, HeaderClicksAlternateAcrossSortableHeaders) {
    auto table = columnOf({n("3"), n("1"), n("2")});
    table->setColumn(1, 50, 0xFFFFFFFF, false, true, 0, 0, false);
    table->setColumn(2, 50, 0xFFFFFFFF, false, false, 0, 0, false);
    table->layout();
    // Sends one click at y 90, inside the header band from 80 to 99. Columns are 50 wide from x
    // 100, so 110 hits column 1 and 160 hits column 2.
    auto click = [&](std::int32_t mx) {
        guiTableInput input;
        input.mouseX = mx;
        input.mouseY = 90;
        input.leftClick = true;
        guiTableReport report;
        frame(*table, input, &report);
        return report;
    };
    guiTableReport report = click(110);
    EXPECT_TRUE(report.sortClicked);
    EXPECT_EQ(report.tipNumber, 121);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{2, 3, 1}));
    click(110);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(table->sortState(), 20001);
    click(110);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(table->sortState(), 10001);
    // Column 2 is not sortable: nothing happens and no tip shows.
    report = click(160);
    EXPECT_FALSE(report.sortClicked);
    EXPECT_EQ(report.tipNumber, 0);
    EXPECT_EQ(table->sortState(), 10001);
}

TEST_F(tableSortTest, TwoClicksOnColumnThreeGiveSortState20003AndAnotherHeaderContinues) {
    auto table = makeTable(3, 3);
    for (int r = 1; r <= 3; ++r) {
        table->setCellNumber(r, 1, r);
        // Gives 2, 4, 1, so descending by column 3 orders the keys 2, 1, 3, and the final 1, 2, 3
        // has to come from the sort by column 1.
        table->setCellNumber(r, 3, r * 7 % 5);
        table->setColumn(r, 50, 0xFFFFFFFF, false, true, 0, 0, false);
    }
    table->layout();
    guiTableInput input;
    input.mouseY = 85;
    input.leftClick = true;
    input.mouseX = 100 + 100 + 5;
    frame(*table, input);
    // leftClick is still set in the input, so this frame counts as a second click on the same
    // header and turns 10003 into 20003.
    frame(*table, input);
    EXPECT_EQ(table->sortState(), 20003);
    input.mouseX = 105;  // column 1 next: descending turns to ascending
    frame(*table, input);
    EXPECT_EQ(table->sortState(), 10001);
    EXPECT_EQ(keys(*table), (std::vector<std::int32_t>{1, 2, 3}));
}

}  // namespace
