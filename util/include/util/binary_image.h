#pragma once
// Stored images are built and read field by field, little-endian, so their
// layout never depends on the compiler's struct layout or the host's word size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Appends fields to a growing byte image.
class imageWriter {
  public:
    void putU8(std::uint8_t value) { bytes.push_back(value); }
    void putI8(std::int8_t value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void putI16(std::int16_t value);
    void putU32(std::uint32_t value);
    void putI32(std::int32_t value) { putU32(static_cast<std::uint32_t>(value)); }
    void putI64(std::int64_t value);
    void putFloat(float value);
    void putZeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    void putBytes(const void* data, std::size_t count);
    // The text, NUL-padded (or cut) to exactly width bytes; the last byte is
    // always NUL.
    void putFixedText(const char* text, std::size_t width);

    std::size_t size() const { return bytes.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes; }
    std::vector<std::uint8_t>& data() { return bytes; }

  private:
    std::vector<std::uint8_t> bytes;
};

// Reads fields from a byte image without ever reading past its end: a read
// that does not fit fails, leaves the output as it was, and marks the reader
// failed so a caller may test once at the end.
class imageReader {
  public:
    imageReader(const void* data, std::size_t size)
        : bytes(static_cast<const std::uint8_t*>(data)), length(size) {}
    explicit imageReader(const std::vector<std::uint8_t>& image)
        : imageReader(image.data(), image.size()) {}

    bool getU8(std::uint8_t& value);
    bool getI8(std::int8_t& value);
    bool getI16(std::int16_t& value);
    bool getU32(std::uint32_t& value);
    bool getI32(std::int32_t& value);
    bool getI64(std::int64_t& value);
    bool getFloat(float& value);
    bool getBytes(void* out, std::size_t count);
    bool skip(std::size_t count);
    // Reads width bytes and returns the text before the first NUL, cut to
    // maxChars characters.
    bool getFixedText(std::string& text, std::size_t width, std::size_t maxChars);

    std::size_t remaining() const { return length - position; }
    std::size_t offset() const { return position; }
    bool failed() const { return broken; }

  private:
    bool take(std::size_t count, const std::uint8_t*& where);

    const std::uint8_t* bytes;
    std::size_t length;
    std::size_t position = 0;
    bool broken = false;
};
