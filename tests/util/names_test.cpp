/*
 * Runs three in-place name helpers over pairs of input and expected text through one small
 * adapter.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/names.h"

namespace {
template <void (*Fn)(char*)>
std::string apply(std::string text) {
    // Fn may shorten the text by moving its terminator, which the string's size does not follow;
    // returning c_str() builds a new string that ends there.
    Fn(text.data());
    return text.c_str();
}
}  // namespace

TEST(Names, NormaliseName) {
    // Leading blanks stay and trailing ones go; a letter is raised only at the start or after a
    // blank, so O'BRIEN gives O'brien.
    const std::pair<const char*, const char*> cases[] = {
        {"  silver ARROW  ", "  Silver Arrow"},
        {"O'BRIEN", "O'brien"},
        {"ST  LEGER", "St  Leger"},
        {"mary-ann", "Mary-ann"},
        {"", ""},
        {"   ", ""},
        {"a", "A"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(apply<normaliseName>(in), out) << in;
}

TEST(Names, TidyName) {
    const std::pair<const char*, const char*> cases[] = {
        {"  silver ARROW  ", "Silver arrow"},
        {"   ", ""},
        {"X", "X"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(apply<tidyName>(in), out) << in;
}

TEST(Names, TrimLineEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"Silver Arrow\r\n", "Silver Arrow"},
        {"\r\n", ""},
        {"Silver Arrow", "Silver Arrow"},
        {"Silver\n", "Silver"},  // a line from a file edited on Linux keeps its last letter
        {"x\n", "x"},
        {"\n", ""},
        {"a\rb\r\n", "a\rb"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(apply<trimLineEnd>(in), out);
}
