#pragma once
// A headless engine for each test, and small image and sound files made on
// the spot.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "test_support/scratch.h"

class engineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until the body returns true or the count is reached; the
    // body gets the frame number from 0.
    void runFrames(int count, const std::function<bool(int)>& body);

    // Pixel (x, y) of a render target, or of the screen for target 0.
    std::uint32_t pixel(hTarget target, int x, int y);

    hgeEngine* engine = nullptr;
    testing_support::scratchFolder scratch;
};

// Files of one colour per pixel (ARGB, row by row).
void writePng(const std::string& file, int width, int height,
              const std::vector<std::uint32_t>& argb);
void writeBmp(const std::string& file, int width, int height,
              const std::vector<std::uint32_t>& argb);
// A mono 16-bit WAV of a tone lasting the given milliseconds.
void writeWav(const std::string& file, int milliseconds);

// A quad covering (x, y)-(x + w, y + h) with the whole texture and one colour.
engineQuad makeQuad(float x, float y, float w, float h, hTexture texture, std::uint32_t colour,
                    int blend);

// Channels of an ARGB colour, for comparing with some tolerance.
testing::AssertionResult closeColour(std::uint32_t actual, std::uint32_t expected,
                                     int tolerance = 2);
