/*
 * Holds the headings of the documents (organisation, object, block, basis, author and checker) as
 * KEY=VALUE lines of a text file. DocKeys ties each key to its name in the file, its caption and
 * its comment. set looks a key up in that table, fileText writes every entry in table order under
 * a comment, and parse passes each non-comment line to set and gathers its faults with their line
 * numbers.
 */
#include "model/DocSettings.h"

#include "text/NumberTexts.h"

namespace gb {

const std::array<DocKeyInfo, DocKeyCount> DocKeys = {{
    {DocKey::Organisation, "organisation", "Организация", "организация, составляющая документы"},
    {DocKey::Object, "object", "Объект (установка)", "объект или установка"},
    {DocKey::Block, "block", "Технологический блок", "наименование блока; пусто — имя файла блока"},
    {DocKey::Basis, "basis", "Основание методики",
     "документ, по которому выполнен расчёт; пусто — строка для записи от руки"},
    {DocKey::AuthorName, "author_name", "Составил (фамилия, инициалы)", "кто составил документ"},
    {DocKey::AuthorPosition, "author_position", "Составил (должность)", "его должность"},
    {DocKey::CheckerName, "checker_name", "Проверил (фамилия, инициалы)", "кто проверил документ"},
    {DocKey::CheckerPosition, "checker_position", "Проверил (должность)", "его должность"},
}};

namespace {

// Strips spaces and tabs at both ends, plus a trailing CR, so that CRLF files parse like LF files.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Line breaks would end the value in the file; they are written as spaces.
std::string oneLine(const std::string& value) {
    std::string out = value;
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

// Splits at the first '=' only, so a value may contain '='. E.g. " basis = a=b " sets Basis to
// "a=b".
bool DocSettings::set(std::string_view assignment, std::string& why) {
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        why = "ожидается КЛЮЧ=ЗНАЧЕНИЕ: «" + std::string(assignment) + "»";
        return false;
    }
    const std::string_view key = trimmed(assignment.substr(0, eq));
    for (const DocKeyInfo& k : DocKeys)
        if (key == k.name) {
            (*this)[k.key] = oneLine(std::string(trimmed(assignment.substr(eq + 1))));
            return true;
        }
    std::string known;
    // The reason for an unknown key lists every known name from DocKeys, separated by commas.
    for (const DocKeyInfo& k : DocKeys) known += (known.empty() ? "" : ", ") + std::string(k.name);
    why = "неизвестный ключ «" + std::string(key) + "» (известны: " + known + ")";
    return false;
}

std::string DocSettings::fileText() const {
    std::string out =
        "# gorbesil: реквизиты расчётной записки и реестра блоков.\n"
        "# По одной строке КЛЮЧ=ЗНАЧЕНИЕ (UTF-8); пустое значение оставляет в документе строку\n"
        "# для записи от руки.\n";
    for (const DocKeyInfo& k : DocKeys)
        out += std::string("\n# ") + k.caption + ": " + k.comment + "\n" + k.name + "=" +
               oneLine((*this)[k.key]) + "\n";
    return out;
}

// Every line is counted, blank and comment lines too, so the numbers in faults match the file's
// own lines.
DocSettings DocSettings::parse(std::string_view text, std::vector<std::string>& faults) {
    DocSettings s;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without '\n' takes the whole rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        // A bad line is reported and skipped, and parsing goes on, so every valid line still takes
        // effect.
        if (!s.set(line, why)) faults.push_back("строка " + IntToStr(number) + ": " + why);
    }
    return s;
}

}  // namespace gb
