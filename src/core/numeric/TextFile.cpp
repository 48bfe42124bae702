#include "numeric/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace quantrel {

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read one byte more than allowed rather than trusting the size the file system
    // reports, which a growing file or a device would contradict.
    std::string text;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return text;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
    const std::string temporary = path + ".tmp";
    std::error_code error;
    // What a crash left there goes; a link is removed itself, not what it names.
    std::filesystem::remove(temporary, error);
    // "x": created here and now, or not at all (a link that came back is not followed).
    std::FILE* out = std::fopen(temporary.c_str(), "wbx");
    if (!out)
        return false;
    bool whole = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    whole = std::fflush(out) == 0 && whole;
    whole = std::fclose(out) == 0 && whole;
    if (whole)
        std::filesystem::rename(temporary, path, error);
    if (!whole || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace quantrel
