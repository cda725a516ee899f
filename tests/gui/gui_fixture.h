#pragma once
// A headless engine for each test of the toolkit, with helpers to write
// small pictures and read back what a render target holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "test_support/scratch.h"

class guiEngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A render target cleared to colour, drawn into between begin and end
    // through the scene tracker.
    hTarget makeTarget(int width, int height, std::uint32_t colour);
    std::vector<std::uint32_t> pixels(hTarget target, int* width = nullptr, int* height = nullptr);
    std::uint32_t pixel(hTarget target, int x, int y);
    // The smallest rectangle holding every pixel unlike background:
    // {left, top, right (exclusive), bottom (exclusive)}; all 0 when none.
    std::vector<int> inkBox(hTarget target, std::uint32_t background);
    std::string engineLog();

    hgeEngine* engine = nullptr;
    testing_support::scratchFolder scratch;
};

// An ARGB picture written as a PNG.
void writePicture(const std::string& file, int width, int height,
                  const std::vector<std::uint32_t>& argb);
