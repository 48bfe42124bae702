#pragma once
// The program's own text files (equation files, the conversion file): read whole at
// once, with a cap on their size, then split into lines; written whole or not at all.
//   SplitLines("a\r\nb\nc\rd\n") -> {"a", "b", "c", "d"}

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantrel {

/// The whole content of the regular file at path; nothing when it does not exist, is
/// not a regular file, cannot be read, or holds more than maxBytes bytes.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes);

/// Writes `text` as the whole content of the file at `path`, or leaves the file as it
/// was: into "<path>.tmp" beside it (a new file, never through a link or a file left
/// there), every write and the close checked, then renamed over it. False on any
/// failure.
bool WriteTextFile(const std::string& path, std::string_view text);

/// Lines split at CR LF, a lone CR or a lone LF; a final line break adds no line.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace quantrel
