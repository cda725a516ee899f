#pragma once
// The offset tables as the race view reads them: little-endian 32-bit
// values, empty when the file cannot be read.

#include <string>
#include <vector>

std::vector<int> readRaceTable(const std::string& file);
