#pragma once
// Fills a numbered game text with values. The texts come from a data file, so
// a text is never handed to printf as it stands: each of its conversions is
// checked against the value given for it (%s a text, %i or %d a whole number,
// %f a real number, with flags, width and precision allowed) and formatted on
// its own. A text whose conversions do not match its values is copied out
// unfilled.

#include <cstddef>
#include <initializer_list>
#include <string>

struct textValue {
    enum kind { text, whole, real };
    textValue(const char* t) : type(text), words(t != nullptr ? t : "") {}
    textValue(const std::string& t) : type(text), words(t) {}
    textValue(int n) : type(whole), wholeValue(n) {}
    textValue(long n) : type(whole), wholeValue(n) {}
    textValue(long long n) : type(whole), wholeValue(n) {}
    textValue(double x) : type(real), realValue(x) {}

    kind type;
    std::string words;
    long long wholeValue = 0;
    double realValue = 0.0;
};

// Whether format's conversions take exactly these kinds of value in order.
bool textTakes(const char* format, std::initializer_list<textValue> values);

// Formats into buf of the given size (cut to fit, always terminated); returns
// false, with the format copied out as it is, when the values do not match.
bool formatTextChecked(char* buf, std::size_t size, const char* format,
                       std::initializer_list<textValue> values);

// The same with game text n as the format.
bool formatGameText(char* buf, std::size_t size, int n, std::initializer_list<textValue> values);
