// Reading RTF tolerantly: text, paragraphs, the font and colour tables and the
// character looks the tape uses; every destination it does not know is skipped. A
// damaged file gives what could be read: the scan moves forward on every step, keeps
// a bounded group stack and never reads past the end.

#include "rtf/RtfDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quantrel::rtf {

namespace {

// Groups nested deeper than this keep no saved state of their own: push only counts them, and each
// of their closing braces just takes one off that count.
constexpr std::size_t kMaxDepth = 1000;
// A control word's numeric parameter stops growing at this value; a negative one is negated
// afterwards, so its magnitude is capped the same way.
constexpr long kMaxNumber = 1'000'000'000;

// Windows-1252's characters 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Encodes one code point as UTF-8 by range: one byte below 0x80, two below 0x800, three below
// 0x10000, else four. For 0x20AC the three-byte branch gives E2 82 AC. Surrogate pairs are joined
// before they get here.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Where the current group's text goes; Skip swallows everything until the group's closing brace
// restores the saved state.
enum class Destination { Body, FontTable, ColourTable, Skip };

// The part of the reader's state that is scoped to one group: it is copied onto the stack at '{'
// and restored at '}'. A font of -1 means the \deff font; a colour of 0 means no colour-table
// entry.
struct State {
    Destination destination = Destination::Body;
    int font = -1;
    int halfPoints = 24;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int skipCount = 1; // \ucN
};

// A word found here turns the current group into Skip. It is consulted only in body text, because
// apply returns earlier inside the font and colour tables.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::string_view skipped[] = {"stylesheet",
                                                   "info",
                                                   "pict",
                                                   "header",
                                                   "headerl",
                                                   "headerr",
                                                   "headerf",
                                                   "footer",
                                                   "footerl",
                                                   "footerr",
                                                   "footerf",
                                                   "footnote",
                                                   "listtable",
                                                   "listoverridetable",
                                                   "rsidtbl",
                                                   "generator",
                                                   "xmlnstbl",
                                                   "themedata",
                                                   "colorschememapping",
                                                   "latentstyles",
                                                   "datastore",
                                                   "fldinst",
                                                   "object",
                                                   "nonshppict",
                                                   "filetbl",
                                                   "revtbl",
                                                   "author",
                                                   "operator",
                                                   "title",
                                                   "subject",
                                                   "keywords",
                                                   "comment",
                                                   "doccomm",
                                                   "template",
                                                   "pgdsctbl",
                                                   "mmathPr",
                                                   "shp",
                                                   "wgrffmtfilter",
                                                   "pn",
                                                   "pntext",
                                                   "listtext",
                                                   "fchars",
                                                   "lchars"};
    return std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped);
}

// A single forward pass over the text with m_at as the only cursor. Character looks live in
// m_state and follow the group structure. Alignment, font and colour tables, and the runs under
// construction are reader-wide members.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // Every branch advances m_at before it dispatches, so the loop always makes progress. The
    // final endParagraph(false) keeps trailing text but adds no empty paragraph after a closing
    // \par.
    Document Read() {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '{') {
                ++m_at;
                push();
            } else if (c == '}') {
                ++m_at;
                pop();
            } else if (c == '\\') {
                ++m_at;
                controlWord();
            } else if (c == '\r' || c == '\n' || c == '\0') {
                ++m_at;
            } else {
                ++m_at;
                // Any text clears the group-start flag, so a \* further into the group no longer
                // causes a skip.
                m_groupStart = false;
                character(static_cast<unsigned char>(c));
            }
        }
        endParagraph(false);
        return std::move(m_document);
    }

private:
    // The new group starts with the enclosing group's state; only a copy is saved for the matching
    // '}'.
    void push() {
        if (m_stack.size() < kMaxDepth)
            m_stack.push_back(m_state);
        else
            ++m_overflow;
        m_groupStart = true;
    }
    // A font name still pending when a font-table group closes is stored before the state changes.
    // This covers a last entry written without ';'.
    void pop() {
        if (m_state.destination == Destination::FontTable)
            finishFontName();
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return; // an extra '}'
        m_state = m_stack.back();
        m_stack.pop_back();
        m_groupStart = false;
    }

    void skipGroup() { m_state.destination = Destination::Skip; }

    // The flag is read before it is cleared, so \* can tell whether it came directly after '{'.
    // For "\fs28 Hi" the word is "fs" with parameter 28, and the single delimiter space is
    // consumed, leaving 'H' as text.
    void controlWord() {
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (m_at >= m_text.size())
            return;
        const char c = m_text[m_at];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_at;
            controlSymbol(c, groupStart);
            return;
        }
        const std::size_t start = m_at;
        // A word longer than RTF allows is one unknown word, not text.
        while (m_at < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        const std::string_view word = m_text.substr(start, m_at - start);
        bool hasNumber = false;
        bool negative = false;
        long number = 0;
        // A '-' with no digits after it is consumed, and the word is treated as having no
        // parameter.
        if (m_at < m_text.size() && m_text[m_at] == '-') {
            negative = true;
            ++m_at;
        }
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
            hasNumber = true;
            number = std::min(kMaxNumber, number * 10 + (m_text[m_at] - '0'));
            ++m_at;
        }
        if (negative)
            number = -number;
        // Only one space belongs to the control word; any further spaces are text.
        if (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
        apply(word, hasNumber, number);
    }

    // Handles one non-letter character after a backslash, which has already been consumed.
    void controlSymbol(char c, bool groupStart) {
        switch (c) {
        case '*':
            // \* takes effect only as the first token of a group, as in {\*\generator ...}.
            // Because apply ignores everything in Skip, even known words after it are skipped.
            if (groupStart)
                skipGroup();
            return;
        case '\'': {
            int value = 0;
            int digits = 0;
            // Takes at most two hex digits, so "\'e9" gives byte 0xE9 and "\'e" gives 0x0E. With
            // no digit at all, the \' is dropped.
            while (digits < 2 && m_at < m_text.size() &&
                   std::isxdigit(static_cast<unsigned char>(m_text[m_at]))) {
                const char h =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_at])));
                value = value * 16 + (h >= 'a' ? h - 'a' + 10 : h - '0');
                ++m_at;
                ++digits;
            }
            if (digits > 0)
                byte(static_cast<unsigned char>(value));
            return;
        }
        case '~':
            codePoint(0xA0);
            return;
        case '_':
            codePoint(0x2011);
            return;
        // A backslash followed by a line break is treated as \par.
        case '\r':
        case '\n':
            endParagraph(true);
            return;
        case '-':
            return;
        default:
            // Escaped braces and backslashes become literal text, including inside a font name.
            // Other control symbols are ignored.
            if (c == '\\' || c == '{' || c == '}')
                character(static_cast<unsigned char>(c));
            return;
        }
    }

    void apply(std::string_view word, bool hasNumber, long n) {
        // Nothing in a skipped group has any effect, so destinations nested inside it stay skipped
        // too.
        if (m_state.destination == Destination::Skip)
            return;
        if (word == "bin") {
            // \bin skips its parameter's count of raw bytes, stopping at the end of the text; a
            // negative count skips nothing.
            m_at = std::min(m_text.size(), m_at + static_cast<std::size_t>(std::max(0L, n)));
            return;
        }
        if (m_state.destination == Destination::ColourTable) {
            if (word == "red")
                m_colour.red = static_cast<std::uint8_t>(std::clamp(n, 0L, 255L));
            else if (word == "green")
                m_colour.green = static_cast<std::uint8_t>(std::clamp(n, 0L, 255L));
            else if (word == "blue")
                m_colour.blue = static_cast<std::uint8_t>(std::clamp(n, 0L, 255L));
            // Any control word inside the colour table marks the current entry as given. An entry
            // with none, such as the leading ";" of a table, is stored as no colour.
            m_colourSet = true;
            return;
        }
        if (m_state.destination == Destination::FontTable) {
            // Each \f starts a new font entry, and the pending name belongs to the previous one. A
            // bare \f counts as font 0.
            if (word == "f") {
                finishFontName();
                m_fontNumber = static_cast<int>(n);
            }
            return;
        }
        if (word == "fonttbl") {
            m_state.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            m_state.destination = Destination::ColourTable;
            // A second colour table replaces the first rather than extending it.
            m_colours.clear();
        } else if (isSkippedDestination(word)) {
            skipGroup();
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            endParagraph(true);
        } else if (word == "pard") {
            // Alignment is a reader member, not part of State. It therefore survives group ends
            // and applies to the whole paragraph when the paragraph closes.
            m_alignment = Alignment::Left;
        } else if (word == "ql") {
            m_alignment = Alignment::Left;
        } else if (word == "qr") {
            m_alignment = Alignment::Right;
        } else if (word == "qc") {
            m_alignment = Alignment::Center;
        } else if (word == "qj") {
            m_alignment = Alignment::Justify;
        } else if (word == "plain") {
            const int skip = m_state.skipCount;
            const Destination d = m_state.destination;
            m_state = State{};
            m_state.skipCount = skip;
            m_state.destination = d;
        } else if (word == "f") {
            m_state.font = static_cast<int>(n);
        } else if (word == "fs") {
            // A bare \fs restores 24 half-points, which is 12 points.
            m_state.halfPoints = hasNumber ? static_cast<int>(std::clamp(n, 1L, 32767L)) : 24;
        } else if (word == "cf") {
            m_state.colour = static_cast<int>(std::max(0L, n));
        } else if (word == "b") {
            // "\b" and "\b1" turn bold on and "\b0" turns it off; italic and underline work the
            // same way.
            m_state.bold = !hasNumber || n != 0;
        } else if (word == "i") {
            m_state.italic = !hasNumber || n != 0;
        } else if (word == "ul") {
            m_state.underline = !hasNumber || n != 0;
        } else if (word == "ulnone") {
            m_state.underline = false;
        } else if (word == "uc") {
            m_state.skipCount = static_cast<int>(std::clamp(n, 0L, 10L));
        } else if (word == "u") {
            long unit = n < 0 ? n + 65536 : n;
            unit = std::clamp(unit, 0L, 65535L);
            unicodeUnit(static_cast<char16_t>(unit));
            skipFallback();
        } else if (word == "deff") {
            m_defaultFont = static_cast<int>(n);
        } else if (word == "ansicpg") {
            // Any code page other than 1252 maps bytes 0x80..0x9F straight to the same code
            // points. Without \ansicpg the Windows-1252 table applies.
            m_latin1 = n != 1252;
        } else if (word == "tab") {
            codePoint('\t');
        } else if (word == "emdash") {
            codePoint(0x2014);
        } else if (word == "endash") {
            codePoint(0x2013);
        } else if (word == "lquote") {
            codePoint(0x2018);
        } else if (word == "rquote") {
            codePoint(0x2019);
        } else if (word == "ldblquote") {
            codePoint(0x201C);
        } else if (word == "rdblquote") {
            codePoint(0x201D);
        } else if (word == "bullet") {
            codePoint(0x2022);
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            codePoint(' ');
        }
    }

    /// The characters after \uN that stand in for readers without Unicode.
    void skipFallback() {
        for (int left = m_state.skipCount; left > 0 && m_at < m_text.size(); --left) {
            const char c = m_text[m_at];
            if (c == '{' || c == '}')
                return;
            if (c == '\\') {
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '\'') {
                    m_at = std::min(m_text.size(), m_at + 4);
                } else {
                    // A control word counts as one character.
                    ++m_at;
                    while (m_at < m_text.size() &&
                           std::isalpha(static_cast<unsigned char>(m_text[m_at])))
                        ++m_at;
                    while (m_at < m_text.size() &&
                           (m_text[m_at] == '-' ||
                            std::isdigit(static_cast<unsigned char>(m_text[m_at]))))
                        ++m_at;
                    if (m_at < m_text.size() && m_text[m_at] == ' ')
                        ++m_at;
                }
            } else {
                ++m_at;
            }
        }
    }

    // In the font table, raw bytes build the face name up to ';', and a ';' in the colour table
    // closes an entry. Other characters there are ignored.
    void character(unsigned char c) {
        if (m_state.destination == Destination::FontTable) {
            if (c == ';')
                finishFontName();
            else
                m_fontName += static_cast<char>(c);
            return;
        }
        if (m_state.destination == Destination::ColourTable) {
            if (c == ';') {
                m_colours.push_back(m_colourSet ? std::optional<Colour>(m_colour) : std::nullopt);
                m_colour = {};
                m_colourSet = false;
            }
            return;
        }
        if (c >= 0x80)
            byte(c);
        else
            codePoint(c);
    }

    void byte(unsigned char c) {
        // Only bytes 0x80..0x9F go through the table, at index c - 0x80, so 0x85 uses entry 5.
        // Every other byte is its own Latin-1 code point.
        if (c >= 0x80 && c < 0xA0 && !m_latin1)
            codePoint(kCp1252[c - 0x80]);
        else
            codePoint(c);
    }

    void unicodeUnit(char16_t unit) {
        // A high surrogate waits for the next unit. For D83D followed by DE00, 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00) {
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000) {
            if (m_highSurrogate != 0)
                codePoint(0x10000 + ((static_cast<char32_t>(m_highSurrogate) - 0xD800) << 10) +
                          (unit - 0xDC00));
            else
                codePoint(0xFFFD);
            m_highSurrogate = 0;
            return;
        }
        codePoint(unit);
    }

    void codePoint(char32_t cp) {
        // Any output between the two halves of a pair clears the pending high surrogate, which is
        // then dropped.
        m_highSurrogate = 0;
        if (m_state.destination == Destination::FontTable && cp >= 0x80)
            appendUtf8(m_fontName, cp); // a face name in another script
        if (m_state.destination != Destination::Body)
            return;
        // Control characters other than tab are dropped, so stray NULs or form feeds leave no
        // trace in a run.
        if (cp < 0x20 && cp != '\t')
            return;
        // Text joins the last run only while the look is unchanged; returning to an earlier look
        // starts a fresh run.
        if (m_runs.empty() || !sameLook(m_runs.back()))
            m_runs.push_back(look());
        appendUtf8(m_runs.back().text, cp);
    }

    Run look() const {
        Run run;
        // A font number missing from the table, or an unset font with no \deff, leaves the run's
        // font at its default. Colour 0, or an index past the table, does the same for colour.
        if (const auto f = m_fonts.find(m_state.font < 0 ? m_defaultFont : m_state.font);
            f != m_fonts.end())
            run.font = f->second;
        run.halfPoints = m_state.halfPoints;
        if (m_state.colour > 0 && static_cast<std::size_t>(m_state.colour) < m_colours.size())
            run.colour = m_colours[static_cast<std::size_t>(m_state.colour)];
        run.bold = m_state.bold;
        run.italic = m_state.italic;
        run.underline = m_state.underline;
        return run;
    }
    /// Compared without the text, which would make a long run quadratic to read.
    bool sameLook(const Run& run) const {
        const Run other = look();
        return other.font == run.font && other.halfPoints == run.halfPoints &&
               other.colour == run.colour && other.bold == run.bold && other.italic == run.italic &&
               other.underline == run.underline;
    }

    void endParagraph(bool always) {
        // A \par outside the body, such as a backslash-newline in a font table, is ignored. In the
        // body it always adds a paragraph, even an empty one for a blank line.
        if (m_state.destination != Destination::Body && always)
            return;
        // At the end of input, a paragraph is added only if text is pending.
        if (!always && m_runs.empty())
            return;
        Paragraph paragraph;
        paragraph.runs = std::move(m_runs);
        paragraph.alignment = m_alignment;
        m_document.paragraphs.push_back(std::move(paragraph));
        // A moved-from vector is valid but unspecified, so it is cleared before reuse.
        m_runs.clear();
    }

    void finishFontName() {
        // Needs both an \f number and a name. Spaces are trimmed at both ends, so "{\f1 Times New
        // Roman ;}" stores "Times New Roman". A later entry with the same number replaces it.
        if (m_fontNumber >= 0 && !m_fontName.empty()) {
            std::string name = m_fontName;
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            while (!name.empty() && name.front() == ' ')
                name.erase(name.begin());
            m_fonts[m_fontNumber] = name;
        }
        m_fontName.clear();
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    State m_state;
    std::vector<State> m_stack;
    // Counts open groups that were too deep to save.
    std::size_t m_overflow = 0;
    // True only between a '{' and the next token.
    bool m_groupStart = false;
    bool m_latin1 = false;
    // A high surrogate awaiting its low half; 0 when none is pending.
    char16_t m_highSurrogate = 0;

    std::map<int, std::string> m_fonts;
    int m_defaultFont = -1;
    int m_fontNumber = -1;
    std::string m_fontName;
    // Indexed by \cf number; an entry with no colour components is stored as no colour.
    std::vector<std::optional<Colour>> m_colours;
    Colour m_colour;
    bool m_colourSet = false;

    Document m_document;
    // Runs of the paragraph being built, moved into the document when it ends.
    std::vector<Run> m_runs;
    Alignment m_alignment = Alignment::Left;
};

} // namespace

// Leading spaces, tabs and line breaks are skipped; only the "{\rtf" prefix is checked, with no
// version number required.
bool IsRtf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t'))
        ++i;
    return text.substr(i).starts_with("{\\rtf");
}

Document ReadRtf(std::string_view text) {
    // Each call uses a fresh Reader, because Read moves the document out of it.
    return Reader(text).Read();
}

} // namespace quantrel::rtf
