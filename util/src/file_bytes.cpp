/*
 * Reads a whole file into memory, or replaces one by way of a temporary beside it; both close what
 * they opened before reporting success or failure.
 */
#include "util/file_bytes.h"

#include <cstdio>
#include <filesystem>

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, long maxSize) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // The size is checked before the resize, so a file above maxSize costs no allocation and
    // leaves bytes as it was.
    ok = ok && size >= 0 && size <= maxSize && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

bool writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    // Buffered data may still fail to be written at the close, so the old file is replaced only
    // after that succeeded.
    if (written && closed) std::filesystem::rename(temporary, path, error);
    if (!written || !closed || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
