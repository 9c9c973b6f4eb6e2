#pragma once
// The user's settings for reports: who makes them and for whom (the title block), who signs
// them, and the basis of the method. Kept as a small text file of KEY=VALUE lines (UTF-8);
// an empty value leaves its line in the report blank, to be written by hand. The program
// invents none of them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

enum class ReportKey {
    Organisation,
    Object,
    Block,
    Basis,
    AuthorName,
    AuthorPosition,
    CheckerName,
    CheckerPosition,
    Count
};

struct ReportKeyInfo {
    ReportKey key;
    const char* name;     // as the file and --set write it
    const char* caption;  // as the reports and the settings panel show it (UTF-8)
    const char* comment;  // what it is for, as the file explains it (UTF-8)
};

inline constexpr int ReportKeyCount = static_cast<int>(ReportKey::Count);
extern const std::array<ReportKeyInfo, ReportKeyCount> ReportKeys;

class ReportSettings {
  public:
    const std::string& operator[](ReportKey k) const { return values_[std::size_t(k)]; }
    std::string& operator[](ReportKey k) { return values_[std::size_t(k)]; }

    // Sets one value from "KEY=VALUE"; false (with the reason in Russian) for an unknown key or
    // a text without "=".
    bool set(std::string_view assignment, std::string& why);

    // The file's text: a comment on each key, then KEY=VALUE.
    std::string fileText() const;
    // Reads a file's text; each line it cannot take is said in `faults` with its number.
    static ReportSettings parse(std::string_view text, std::vector<std::string>& faults);

    bool operator==(const ReportSettings&) const = default;

  private:
    std::array<std::string, ReportKeyCount> values_;
};

}  // namespace gb
