/*
 * Decides from gorbesil's arguments, before any window exists, whether to run, print help or print
 * the version, and holds the help text, whose exit statuses (0, 1, 2) match those main returns.
 */
#include "app/WindowCommandLine.h"

namespace gb::app {

// The first match in argument order wins: "--version --help" gives Version. Arguments are not
// paired with their options' values, so "--press --help" also prints help.
WindowAction WindowActionOf(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        // Anything after "--" is a file, so a block file named "--help" there is opened, not taken
        // as an option.
        if (a == "--") break;
        if (a == "--help" || a == "-h") return WindowAction::Help;
        if (a == "--version") return WindowAction::Version;
    }
    return WindowAction::Run;
}

// The options listed here are the ones main reads from what Qt leaves of argv; a change to either
// should keep the two in step.
std::string WindowHelpText() {
    return "Usage: gorbesil [OPTION]... [FILE]\n"
           "\n"
           "Opens the window that computes the explosion-hazard category (1, 2 or 3) of a\n"
           "technological block of a chemical plant; FILE, a block file (*.zmt), is read and\n"
           "computed at start. The window is in Russian; zmtcalc computes block files without it.\n"
           "\n"
           "  --screenshot PATH  save a picture of the window, once shown, in PATH (PNG) and end\n"
           "  --exit-when-shown  end the program as soon as the window is shown\n"
           "  --press STEPS      work the window once it is shown, step by step (separated by\n"
           "                     \",\"): a button's name clicks it, NAME=TEXT sets that field, a\n"
           "                     page's name (\"Общие\") shows that page, a key (\"F2\", \"F3\")\n"
           "                     is pressed in the window\n"
           "  --help, -h         this text\n"
           "  --version          the program's version\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME and the others) are taken as Qt takes\n"
           "them. Without a graphical display the program says so in one line and ends with\n"
           "status 1; QT_QPA_PLATFORM=offscreen runs it without one.\n"
           "\n"
           "Environment: GORBESIL_PRINTER names a file or device that \"Протокол\" writes the\n"
           "protocol to as raw code page 866 bytes, instead of opening the print dialog.\n"
           "XDG_DATA_HOME holds the user's own substances (gorbesil/substances.csv; default\n"
           "~/.local/share/gorbesil/substances.csv).\n"
           "\n"
           "Exit status: 0 when the window was closed, 1 without a display or when the\n"
           "screenshot could not be written, 2 when --press names no such control.\n";
}

}  // namespace gb::app
