/*
 * Parses the batch tool's arguments into Options and builds its help text, both from the single
 * Rows table. ParseCommandLine matches each argument to a row by name, alias or attached short
 * value, and calls the row's apply function, which sets fields and returns an error text or
 * nothing. Once every argument has been read, a Run action goes through a chain of combination
 * checks; the first error found is returned and parsing stops. HelpText lists the same rows, so
 * adding a row gives both the option and its help line.
 */
#include "batch/CommandLine.h"

#include <charconv>

#include "batch/ResultForms.h"
#include "model/ReportSettings.h"
#include "text/EscapedName.h"

namespace gb::batch {

namespace {

// Applies an option to the options; returns the problem of a wrong use, or empty.
using Apply = std::string (*)(Options&, const std::string& value);

// One option's entry: the apply pointer is set from a captureless lambda, and valueName decides
// whether the option takes a value.
struct OptionRow {
    const char* name;       // "--json"
    const char* alias;      // "-h", or null
    const char* valueName;  // the value the option takes ("N"), or null
    const char* help;
    Apply apply;
};

// Repeating the same mode is accepted, so --json --json passes, while --json --csv fails. modeSet
// records that a mode was given explicitly, which later checks use.
std::string setMode(Options& o, Mode m) {
    if (o.modeSet && o.mode != m) return "выберите одно из --json, --csv, --table, --protocol";
    o.modeSet = true;
    o.mode = m;
    return {};
}

// The order of the rows is the order of the help text. find returns the first row whose name or
// alias matches.
const OptionRow Rows[] = {
    {"--json", nullptr, nullptr, "one JSON object per file per line",
     [](Options& o, const std::string&) { return setMode(o, Mode::Json); }},
    {"--csv", nullptr, nullptr, "a header, then one row per file",
     [](Options& o, const std::string&) { return setMode(o, Mode::Csv); }},
    {"--table", nullptr, nullptr, "the data and results table of one file (UTF-8)",
     [](Options& o, const std::string&) { return setMode(o, Mode::Table); }},
    {"--protocol", nullptr, nullptr, "the printed protocol of one file (UTF-8)",
     [](Options& o, const std::string&) { return setMode(o, Mode::Protocol); }},
    {"--cp866", nullptr, nullptr, "with --protocol: the printer's exact bytes",
     [](Options& o, const std::string&) {
         o.cp866 = true;
         return std::string();
     }},
    {"--pdf", nullptr, "OUT",
     "with --protocol: the protocol typeset as a PDF document in OUT;\n"
     "                  with --margins: the margins' chart and table (\"-\": standard output)",
     [](Options& o, const std::string& v) {
         // An empty value comes from "--pdf=" or an empty argument; the same rule holds for --svg,
         // --note, --register, --import and --export.
         if (v.empty()) return std::string("--pdf: нужно имя файла");
         o.pdf = v;
         return std::string();
     }},
    {"--svg", nullptr, "OUT",
     "with --margins: the margins' chart and table as an SVG document in OUT\n"
     "                  (\"-\": standard output)",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--svg: нужно имя файла");
         o.svg = v;
         return std::string();
     }},
    {"--note", nullptr, "OUT",
     "the calculation note of one file in OUT: PDF or ODT by its extension",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--note: нужно имя файла");
         o.note = v;
         return std::string();
     }},
    {"--register", nullptr, "OUT",
     "the register of the blocks in the files and folders given (folders\n"
     "                  searched through for *.zmt) in OUT: PDF, ODT, CSV or XLSX by its\n"
     "                  extension",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--register: нужно имя файла");
         o.registry = v;
         return std::string();
     }},
    {"--format", nullptr, "FORMAT",
     "with --note or --register: pdf, odt, csv or xlsx (the last two the\n"
     "                  register's) whatever the name; for \"-\" (standard output) PDF for\n"
     "                  the note, CSV for the register",
     [](Options& o, const std::string& v) {
         // Only the value is checked here; whether the format suits --note or --register is
         // checked after parsing.
         if (v != "pdf" && v != "odt" && v != "csv" && v != "xlsx")
             return "--format: pdf, odt, csv или xlsx, а не «" + EscapedName(v) + "»";
         o.format = v;
         return std::string();
     }},
    {"--import", nullptr, "LIST",
     "make one block file per block of the equipment list LIST (CSV) in the\n"
     "                  folder given (made when missing), named after the position",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--import: нужно имя списка");
         o.importList = v;
         return std::string();
     }},
    {"--export", nullptr, "LIST",
     "write the block files and folders given as an equipment list (CSV) in\n"
     "                  LIST (\"-\": standard output), in the register's order",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--export: нужно имя списка");
         o.exportList = v;
         return std::string();
     }},
    {"--overwrite", nullptr, nullptr, "with --import: write over block files that exist",
     [](Options& o, const std::string&) {
         o.overwrite = true;
         return std::string();
     }},
    {"--set", nullptr, "KEY=VALUE",
     "with --note or --register: a value of the documents' title and signature\n"
     "                  blocks for this run, over the settings file (see below)",
     [](Options& o, const std::string& v) {
         // The value is tried on a throwaway ReportSettings so that a bad key fails at parse time.
         // Only the text is kept, and documentSettings replays it over the real settings.
         ReportSettings check;
         std::string why;
         if (!check.set(v, why)) return "--set: " + why;
         o.sets.push_back(v);
         return std::string();
     }},
    {"--print", nullptr, nullptr,
     "with --protocol: send it to the printer, $GORBESIL_PRINTER or else\n"
     "                  the default print queue ('lp -o raw')",
     [](Options& o, const std::string&) {
         o.print = true;
         return std::string();
     }},
    {"--margins", nullptr, nullptr, "for each input, the nearest values that change the category",
     [](Options& o, const std::string&) {
         o.margins = true;
         return std::string();
     }},
    {"--substances", nullptr, nullptr,
     "list the substance library instead: the arguments are a text to find in\n"
     "                  the names, CAS numbers and formulas (with --json: every value\n"
     "                  and its source)",
     [](Options& o, const std::string&) {
         o.substances = true;
         return std::string();
     }},
    {"--diff", nullptr, nullptr,
     "compare two block files instead: every input that differs, with both\n"
     "                  texts and the change in per cent, the identity lines that differ,\n"
     "                  the results of both and whether the category changed (with --json:\n"
     "                  one object)",
     [](Options& o, const std::string&) {
         o.diff = true;
         return std::string();
     }},
    {"--strict", nullptr, nullptr, "a malformed number or a report fails its file",
     [](Options& o, const std::string&) {
         o.strict = true;
         return std::string();
     }},
    {"--jobs", "-j", "N", "read, compute and search margins on N threads (default: one per core)",
     [](Options& o, const std::string& v) {
         unsigned n = 0;
         // from_chars for unsigned accepts no sign or leading space. The end test rejects trailing
         // text such as "4x", and an overflow sets ec. Examples: "-j0" and "--jobs=2000" fail,
         // while "-j8" gives 8.
         const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
         if (ec != std::errc() || end != v.data() + v.size() || n == 0 || n > 1024)
             return "--jobs: нужно число от 1 до 1024, а не «" + EscapedName(v) + "»";
         o.jobs = n;
         return std::string();
     }},
    {"--help", "-h", nullptr, "this text",
     [](Options& o, const std::string&) {
         // Help and Version skip every combination check after the loop.
         o.action = Options::Action::Help;
         return std::string();
     }},
    {"--version", nullptr, nullptr, "the program's version",
     [](Options& o, const std::string&) {
         o.action = Options::Action::Version;
         return std::string();
     }},
};

// Only the exact name or alias matches, so "--jobs=4" must be cut at '=' before this lookup.
const OptionRow* find(const std::string& arg) {
    for (const auto& row : Rows)
        if (arg == row.name || (row.alias && arg == row.alias)) return &row;
    return nullptr;
}

// A short option with its value attached ("-j2"): the row, or null.
const OptionRow* findAttached(const std::string& arg) {
    // A row needs both an alias and a value, and in this table only --jobs qualifies. "-j2"
    // matches the prefix "-j" and yields the value "2"; the argument must be longer than two
    // characters.
    for (const auto& row : Rows)
        if (row.alias && row.valueName && arg.size() > 2 && arg.compare(0, 2, row.alias) == 0)
            return &row;
    return nullptr;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "--", any argument is a file. A lone "-" (standard input) and anything not
        // starting with '-' are files too.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            o.files.push_back(a);  // "-" is standard input
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" for an option with a value
        const auto eq = a.find('=');
        // Only a "--" argument is cut at '=': "--jobs=4" gives the name "--jobs". A short "-j=4"
        // stays whole and later yields the value "=4", which fails.
        const std::string name =
            a.rfind("--", 0) == 0 && eq != std::string::npos ? a.substr(0, eq) : a;
        const OptionRow* row = find(name);
        // An attached value is tried only when the exact lookup failed and the argument is short
        // (second character not '-'), so "-h" still matches the alias directly.
        if (!row && a[1] != '-' && (row = findAttached(a))) {
            r.error = row->apply(o, a.substr(2));
            if (!r.error.empty()) return r;
            continue;
        }
        if (!row) {
            r.error = "неизвестный параметр " + EscapedName(a);
            return r;
        }
        std::string value;
        if (row->valueName) {
            // name differs from a only in the "--name=value" form. The value may be empty, and
            // each apply rejects that where it must.
            if (name != a) {
                value = a.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even when it starts with '-', so "--pdf
                // --json" names a file "--json".
                value = args[++i];
            } else {
                r.error = std::string(row->name) + ": нужно значение " + row->valueName;
                return r;
            }
        } else if (name != a) {
            r.error = std::string(row->name) + " не принимает значения";
            return r;
        }
        r.error = row->apply(o, value);
        if (!r.error.empty()) return r;
    }
    // Non-Run actions return with only the options parsed so far checked.
    if (o.action != Options::Action::Run) return r;
    // The search of the substances and the comparison take --json and nothing else.
    const bool onlyJson = !o.margins && !o.strict && !o.cp866 && o.pdf.empty() && o.svg.empty() &&
                          o.note.empty() && o.registry.empty() && !o.print && o.format.empty() &&
                          o.sets.empty() && o.importList.empty() && o.exportList.empty() &&
                          !o.overwrite && (o.mode == Mode::Human || o.mode == Mode::Json);
    // onlyJson is true when nothing but an optional --json was set, with Human or Json as the
    // mode. --substances and --diff each demand it and exclude each other; --substances returns
    // before any file checks.
    if (o.substances) {
        if (!onlyJson || o.diff) r.error = "--substances сочетается только с --json";
        return r;
    }
    int stdinCount = 0;
    // Counts the "-" arguments, which later checks limit or forbid.
    for (const auto& f : o.files) stdinCount += f == "-";
    if (o.diff) {
        if (!onlyJson)
            r.error = "--diff сочетается только с --json";
        else if (o.files.size() != 2)
            r.error = "--diff: нужны два файла блока";
        else if (stdinCount)
            r.error = "--diff читает два файла, а не стандартный ввод";
        return r;
    }
    // The checks below form one else-if chain, so only the first matching message is reported;
    // reordering them changes which error a user sees. Each later check may rely on the earlier
    // ones having passed.
    const bool list = !o.importList.empty() || !o.exportList.empty();
    if (list && (o.modeSet || o.margins || o.strict || o.cp866 || o.print || !o.pdf.empty() ||
                 !o.svg.empty() || !o.note.empty() || !o.registry.empty() || !o.format.empty() ||
                 !o.sets.empty() || (!o.importList.empty() && !o.exportList.empty())))
        r.error = "--import и --export задаются без других форм вывода";
    else if (o.overwrite && o.importList.empty())
        r.error = "--overwrite сочетается только с --import";
    else if (!o.importList.empty() && (o.files.size() != 1 || stdinCount))
        r.error = "--import: нужна одна папка для файлов блоков";
    else if (!o.exportList.empty() && stdinCount)
        r.error = "--export читает файлы и папки, а не стандартный ввод";
    else if (o.files.empty())
        r.error = "не задан файл блока";
    else if (stdinCount > 1)
        r.error = "стандартный ввод («-») читается один раз";
    else if (o.cp866 && o.mode != Mode::Protocol)
        r.error = "--cp866 сочетается только с --protocol";
    else if (!o.pdf.empty() && !o.margins && (o.mode != Mode::Protocol || o.cp866))
        r.error = "--pdf сочетается только с --protocol или --margins";
    else if ((!o.note.empty() || !o.registry.empty()) &&
             (o.modeSet || o.margins || !o.pdf.empty() || o.cp866 ||
              (!o.note.empty() && !o.registry.empty())))
        r.error = "--note и --register задаются без других форм вывода";
    else if (!o.format.empty() && o.note.empty() && o.registry.empty())
        r.error = "--format сочетается только с --note или --register";
    else if (!o.note.empty() && (o.format == "csv" || o.format == "xlsx"))
        r.error = "--note: записка пишется в PDF или ODT, не в CSV или XLSX";
    else if (!o.note.empty() && (o.files.size() != 1 || stdinCount))
        r.error = "--note: нужен один файл блока";
    else if (!o.sets.empty() && o.note.empty() && o.registry.empty())
        r.error = "--set сочетается только с --note или --register";
    else if (!o.registry.empty() && stdinCount)
        r.error = "--register читает файлы и папки, а не стандартный ввод";
    else if (!o.svg.empty() && !o.margins)
        r.error = "--svg сочетается только с --margins";
    else if ((!o.svg.empty() || !o.pdf.empty()) && o.margins && o.modeSet)
        r.error = "--margins с --svg или --pdf не сочетается с другими формами вывода";
    else if ((!o.svg.empty() || !o.pdf.empty()) && o.margins && o.files.size() != 1)
        r.error = "--margins с --svg или --pdf: нужен один файл блока";
    else if (!o.svg.empty() && o.svg == o.pdf && o.svg != "-")
        r.error = "--svg и --pdf называют один и тот же файл";
    else if (o.svg == "-" && o.pdf == "-")
        r.error = "--svg и --pdf не могут оба идти в стандартный вывод";
    else if (o.print && (o.mode != Mode::Protocol || o.cp866 || !o.pdf.empty()))
        r.error = "--print сочетается только с --protocol";
    else if (o.margins && o.mode != Mode::Human && o.mode != Mode::Json)
        r.error = "--margins сочетается только с --json";
    else if ((o.mode == Mode::Table || o.mode == Mode::Protocol) && o.files.size() != 1)
        r.error = "--table и --protocol: нужен один файл блока";
    // When no check matched, r.error stays empty and the options stand as parsed.
    return r;
}

std::string HelpText() {
    std::string s =
        "Usage: zmtcalc [OPTION]... FILE...\n"
        "  or:  zmtcalc --substances [--json] [TEXT]\n"
        "  or:  zmtcalc --diff [--json] A.zmt B.zmt\n"
        "  or:  zmtcalc --import LIST [--overwrite] FOLDER\n"
        "  or:  zmtcalc --export LIST FILE|FOLDER...\n"
        "\n"
        "Reads each block file (\"-\": standard input), runs the calculation and prints the\n"
        "explosion-hazard category, the relative energy potential and the reduced mass on\n"
        "standard output. Every malformed number, every problem of a file and every fault, with\n"
        "the quantity it stopped at, goes to standard error.\n"
        "\n";
    for (const auto& row : Rows) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName) left += std::string(" ") + row.valueName;
        // An alias shows its value attached ("-jN"), the form findAttached accepts.
        if (row.alias) left += std::string(", ") + row.alias + (row.valueName ? row.valueName : "");
        // The left column is padded to 18 characters with at least two spaces after it. "  --json"
        // becomes 18 wide, while "  --jobs N, -jN" (15) also pads to 18; the help texts'
        // continuation lines are indented 18 spaces to match.
        left.resize(std::max<std::size_t>(left.size() + 2, 18), ' ');
        s += left + row.help + "\n";
    }
    s += "\n"
         "A file name is shown with its control characters escaped (\\n, \\t, \\xHH) and a\n"
         "backslash doubled; in JSON a name that is not UTF-8 also comes as its bytes in base64\n"
         "(\"fileBytes\"). A pipe, a named pipe or /dev/stdin is read like a file.\n"
         "\n"
         "Exit status: 0 when every file was computed, 1 when a file faulted or could not be\n"
         "read (with --strict also when it had a malformed number or a report) or the results\n"
         "could not be written, 2 on wrong usage. With --substances: 0 when a substance was\n"
         "found, 1 when none was or the handbook file could not be read. With --diff: 0 when\n"
         "the inputs of A and B are the same, 1 when they differ, 2 when a file could not be\n"
         "read or on wrong usage. An input differs when the value the calculation takes from\n"
         "it differs (\"2.10\" and \"2.1\" do not), or when the texts differ and either is\n"
         "malformed; the identity lines are compared beside the inputs and do not decide.\n"
         "\n"
         "The handbook substances are installed beside the program (share/gorbesil); the\n"
         "user's own are in $XDG_DATA_HOME/gorbesil/user-substances.csv (default\n"
         "~/.local/share/gorbesil/user-substances.csv), saved from the window's panel (F3).\n"
         "\n"
         "No output is written over one of the files read or over an existing block file.\n"
         "\n"
         "An equipment list is CSV separated by commas, semicolons or tabs, in UTF-8 or\n"
         "Windows-1251, with a decimal point or comma. Its first line names the columns: the\n"
         "parameters as --json names them or the window's captions, a component's with its\n"
         "number (Heat_2), a unit in parentheses where the list's differs (\"Pressure (бар\n"
         "изб.)\"), and Position, Equipment, Installation, Substance, Remark, File. Rows\n"
         "that leave Position empty or repeat it belong to the block above; each row with\n"
         "values in the columns without a number gives its next component.\n"
         "\n"
         "The title and signature blocks of --note and --register come from\n"
         "$XDG_CONFIG_HOME/gorbesil/documents.conf (default ~/.config/gorbesil/documents.conf),\n"
         "KEY=VALUE lines edited in the window; --set overrides one for the run. Keys:\n";
    // The settings keys come from ReportKeys, the same list that --set validates against through
    // ReportSettings.
    for (const ReportKeyInfo& k : ReportKeys) s += std::string("  ") + k.name + "\n";
    return s;
}

}  // namespace gb::batch
