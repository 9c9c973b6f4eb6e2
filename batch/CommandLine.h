#pragma once
// zmtcalc's command line: one table of options, from which both the parse and the help text
// are made. A new option is one row of the table and, when it needs one, a member of Options.

#include <string>
#include <vector>

namespace gb::batch {

enum class Mode { Human, Json, Csv, Table, Protocol };

struct Options {
    enum class Action { Run, Help, Version } action = Action::Run;
    Mode mode = Mode::Human;
    bool modeSet = false;
    bool cp866 = false;
    bool strict = false;
    bool margins = false;
    bool print = false;  // --print: the protocol to the printer
    // --substances [TEXT]: the library is listed, and the files are the words of TEXT
    bool substances = false;
    bool diff = false;     // --diff A B: what changed between two block files
    std::string pdf;       // --pdf OUT: the protocol (or with --margins the margins) as PDF in OUT
    std::string svg;       // --svg OUT: with --margins, the margins as an SVG document in OUT
    std::string note;      // --note OUT: the calculation note of the file in OUT
    std::string registry;  // --register OUT: the register of the files and folders in OUT
    std::string format;    // --format: the note's or register's format whatever OUT's name
    std::string importList;         // --import LIST: block files made of LIST in the folder given
    std::string exportList;         // --export LIST: the files and folders given written as LIST
    bool overwrite = false;         // --overwrite: --import writes over block files that exist
    unsigned jobs = 0;              // 0: one per core
    std::vector<std::string> sets;  // --set KEY=VALUE, in the order given
    std::vector<std::string> files;
};

struct ParseResult {
    Options options;
    std::string error;  // the one problem of a wrong usage, or empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

}  // namespace gb::batch
