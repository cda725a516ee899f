#pragma once
// A stored group is described once, as a walk over its fields, and walked by
// a writer or a reader, so the two directions of a save block cannot drift
// apart.

#include <cstddef>
#include <cstdint>

#include "util/binary_image.h"

struct writeFields {
    imageWriter& out;
    void operator()(const std::int64_t& v) { out.putI64(v); }
    void operator()(const std::int32_t& v) { out.putI32(v); }
    void operator()(const std::uint16_t& v) { out.putI16(static_cast<std::int16_t>(v)); }
    void operator()(const std::uint8_t& v) { out.putU8(v); }
    void operator()(const std::int8_t& v) { out.putI8(v); }
    template <std::size_t n>
    void operator()(const std::uint8_t (&v)[n]) {
        out.putBytes(v, n);
    }
    void pad(std::size_t n) { out.putZeros(n); }
};

// A read past the end leaves the field as it was and marks the reader failed.
struct readFields {
    imageReader& in;
    void operator()(std::int64_t& v) { in.getI64(v); }
    void operator()(std::int32_t& v) { in.getI32(v); }
    void operator()(std::uint16_t& v) {
        std::int16_t raw = 0;
        if (in.getI16(raw)) v = static_cast<std::uint16_t>(raw);
    }
    void operator()(std::uint8_t& v) { in.getU8(v); }
    void operator()(std::int8_t& v) { in.getI8(v); }
    template <std::size_t n>
    void operator()(std::uint8_t (&v)[n]) {
        in.getBytes(v, n);
    }
    void pad(std::size_t n) { in.skip(n); }
};
