/*
 * Turns the file window's fields into names and masks, matches listed file names against those
 * masks, and shortens a folder path to fit a caption. A mask is split at ";" into patterns by
 * MaskPatterns. FileMask keeps those patterns so a whole folder can be matched without splitting
 * again, while MatchesMask splits anew on each call. Each pattern is tried in order by Matches,
 * which folds case through FoldCase. ShortenPath measures candidate captions only through the
 * width function the caller passes.
 */
#include "document/FileNames.h"

#include <utility>

#include "text/Cp1251.h"

namespace gb {

namespace {

// Trace of "ab.zmt" against "*.zmt": the star records starP=0, starN=0. "." then fails on "a" and
// on "b", and each failure restarts after the star one name character later. At n=2 the rest
// matches and p reaches 5. Repeated back-ups can make a match cost up to name length times pattern
// length.
bool Matches(const std::string& name, const std::string& pattern) {
    // Greedy matching with one back-up point: the last "*" seen.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // A blank piece becomes empty, and MaskPatterns then drops it.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string FileNameFor(const std::string& name, const std::string& extension) {
    return (name.empty() ? std::string("*") : name) + "." + extension;
}

bool AcceptShown(const std::string& name, const std::string& extension) {
    return !name.empty() && name != "*" && name != WithoutExtension(MaskFor(extension));
}

std::string MaskFor(const std::string& extension) {
    return "*." + extension;
}

std::string WithoutExtension(const std::string& text) {
    const auto point = text.rfind('.');
    return point == std::string::npos ? text : text.substr(0, point);
}

std::vector<std::string> MaskPatterns(const std::string& mask) {
    std::vector<std::string> patterns;
    std::size_t from = 0;
    // The "<=" also yields the piece after a trailing ";", or the whole of an empty mask, before
    // "from" passes the end. For example, "a; ;b" gives "a" and "b".
    while (from <= mask.size()) {
        auto to = mask.find(';', from);
        if (to == std::string::npos) to = mask.size();
        std::string p = Trimmed(mask.substr(from, to - from));
        if (!p.empty()) patterns.push_back(std::move(p));
        from = to + 1;
    }
    return patterns;
}

bool MatchesMask(const std::string& fileName, const std::string& mask) {
    return FileMask(mask).matches(fileName);
}

bool FileMask::matches(const std::string& fileName) const {
    // A mask with no patterns matches no file.
    for (const std::string& p : patterns_)
        if (Matches(fileName, p)) return true;
    return false;
}

std::string ShortenPath(const std::string& path,
                        const std::function<int(const std::string&)>& width, int maxWidth) {
    if (width(path) <= maxWidth) return path;
    // The folders after the root; the root is "/" (and empty before it).
    std::vector<std::string> parts;
    // The first character is taken as the root. The "to > from" test below skips the empty parts
    // that repeated slashes would give.
    std::size_t from = 1;
    while (from < path.size()) {
        auto to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        if (to > from) parts.push_back(path.substr(from, to - from));
        from = to + 1;
    }
    // With one folder or none there is nothing to elide, so a too-wide path comes back whole.
    if (parts.size() < 2) return path;
    const std::string head = "/\xE2\x80\xA6";  // "/…"
    std::string tail = "/" + parts.back();
    // Parts are prepended from the second-to-last backwards while "/…" plus the tail still fits.
    // For "/home/u/main/build", "/main/build" fits, then "/u/main/build" does not, which gives
    // "/…/main/build". The last part is kept even when it alone is too wide.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        const std::string longer = "/" + parts[i] + tail;
        if (width(head + longer) > maxWidth) break;
        tail = longer;
    }
    return head + tail;
}

}  // namespace gb
