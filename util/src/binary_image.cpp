/*
 * Converts numbers and text to and from a byte image, lowest byte first. The writer appends to one
 * growing vector; the reader walks a span of fixed length with a position that moves forward as
 * values are taken. Reads go through take(), which checks the bytes left before it hands out a
 * pointer. The first failure sets broken, after which take() refuses everything, so a caller can
 * read a run of values and test the outcome at the end.
 */
#include "util/binary_image.h"

#include <cstring>

void imageWriter::putI16(std::int16_t value) {
    // The unsigned type keeps sign bits out of the shift: -2 becomes 0xfffe and is stored as fe
    // ff.
    const auto u = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(u & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
}

void imageWriter::putU32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
    }
}

void imageWriter::putI64(std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    putU32(static_cast<std::uint32_t>(u & 0xffffffffu));
    putU32(static_cast<std::uint32_t>(u >> 32));
}

void imageWriter::putFloat(float value) {
    // The bit pattern is copied, not the value converted, so getFloat gets back the same bits.
    std::uint32_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    putU32(u);
}

void imageWriter::putBytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + count);
}

void imageWriter::putFixedText(const char* text, std::size_t width) {
    if (width == 0) return;
    std::size_t used = 0;
    if (text != nullptr) {
        used = std::strlen(text);
        // One byte is kept back for a zero: with width 8, a text of 10 characters is cut to 7, and
        // "abc" is followed by 5 zeros.
        if (used > width - 1) used = width - 1;
        putBytes(text, used);
    }
    putZeros(width - used);
}

bool imageReader::take(std::size_t count, const std::uint8_t*& where) {
    // Comparing with the bytes left cannot wrap for a huge count, as position + count could; it
    // relies on position never passing length.
    if (broken || count > length - position) {
        broken = true;
        return false;
    }
    where = bytes + position;
    position += count;
    return true;
}

bool imageReader::getU8(std::uint8_t& value) {
    const std::uint8_t* p = nullptr;
    if (!take(1, p)) return false;
    value = p[0];
    return true;
}

bool imageReader::getI8(std::int8_t& value) {
    std::uint8_t u = 0;
    if (!getU8(u)) return false;
    value = static_cast<std::int8_t>(u);
    return true;
}

bool imageReader::getI16(std::int16_t& value) {
    const std::uint8_t* p = nullptr;
    if (!take(2, p)) return false;
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    return true;
}

bool imageReader::getU32(std::uint32_t& value) {
    const std::uint8_t* p = nullptr;
    if (!take(4, p)) return false;
    value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return true;
}

bool imageReader::getI32(std::int32_t& value) {
    std::uint32_t u = 0;
    if (!getU32(u)) return false;
    value = static_cast<std::int32_t>(u);
    return true;
}

bool imageReader::getI64(std::int64_t& value) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    // All 8 bytes are asked for first, so a short image does not lose its low half before the read
    // fails.
    if (remaining() < 8 || !getU32(low) || !getU32(high)) {
        broken = true;
        return false;
    }
    value = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    return true;
}

bool imageReader::getFloat(float& value) {
    std::uint32_t u = 0;
    if (!getU32(u)) return false;
    std::memcpy(&value, &u, sizeof value);
    return true;
}

bool imageReader::getBytes(void* out, std::size_t count) {
    const std::uint8_t* p = nullptr;
    if (!take(count, p)) return false;
    if (count > 0) std::memcpy(out, p, count);
    return true;
}

bool imageReader::skip(std::size_t count) {
    const std::uint8_t* p = nullptr;
    return take(count, p);
}

bool imageReader::getFixedText(std::string& text, std::size_t width, std::size_t maxChars) {
    const std::uint8_t* p = nullptr;
    // The full width is consumed however short the text is, which keeps the next field in step.
    if (!take(width, p)) return false;
    std::size_t n = 0;
    while (n < width && n < maxChars && p[n] != 0) ++n;
    text.assign(reinterpret_cast<const char*>(p), n);
    return true;
}
